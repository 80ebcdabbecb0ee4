/*
 * Checks which contacts the physics world reports, to which objects and in which step. The fixture
 * tests build overlapping or separate shapes, advance the world with Steps(), then compare the
 * text a ContactLog gathered. Take() empties the log, so a comparison covers just the steps since
 * the last one, and the order of moves, steps and reads matters. Unit boxes on one axis overlap
 * while their centres are less than 1 apart, which explains many of the positions used. The last
 * test leaves out the physics world and looks at the warnings instead.
 */
#include "PhysicsFixture.h"

namespace physics_test {

TEST_F(PhysicsTest, TriggerEnterStayExitFollowTheOverlapStepByStep) {
    GameObject* gate = Box("Gate", Vec3(0), 1, true, Body::None, "Obstacle");
    GameObject* car = Box("Car", Vec3(-3, 0, 0), 1, false, Body::Kinematic, "PlayerCar");
    auto* gateLog = gate->AddComponent<ContactLog>();
    auto* carLog = car->AddComponent<ContactLog>();
    // Rows run in order on the same two boxes, so what a row expects depends on the one before:
    // 0.9 is an enter because the car was apart at 5.0.
    struct Row {
        float x;
        const char* gateHears;
        const char* carHears;
    };
    const Row rows[] = {
        {-3.0f, "", ""},
        {-0.5f, "enter Car(PlayerCar)", "enter Gate(Obstacle)"},
        {0.0f, "stay Car(PlayerCar)", "stay Gate(Obstacle)"},
        {0.4f, "stay Car(PlayerCar)", "stay Gate(Obstacle)"},
        {3.0f, "exit Car(PlayerCar)", "exit Gate(Obstacle)"},
        {5.0f, "", ""},
        {0.9f, "enter Car(PlayerCar)", "enter Gate(Obstacle)"},  // a sliver of overlap is enough
        {1.05f, "exit Car(PlayerCar)", "exit Gate(Obstacle)"},
    };
    for (const Row& r : rows) {
        car->transform().SetPosition(Vec3(r.x, 0, 0));
        Steps();
        EXPECT_EQ(gateLog->Take(), r.gateHears) << "car at x=" << r.x;
        EXPECT_EQ(carLog->Take(), r.carHears) << "car at x=" << r.x;
    }
    // A collider without a body moved by game code (a coin jumping) is seen where it now is.
    gate->transform().SetPosition(Vec3(1.05f, 0.3f, 0));
    // The car still stands at 1.05 from the last row, so the gate now overlaps it, 0.3 higher.
    Steps();
    EXPECT_EQ(gateLog->Take(), "enter Car(PlayerCar)");
}

TEST_F(PhysicsTest, SolidBodiesReportOneCollisionEnterWhenTheyStartTouching) {
    GameObject* ground = Make("Ground", Vec3(0, -0.5f, 0), Body::None, "Ground");
    AddBox(ground, Vec3(20, 1, 20), false);
    // The ball's underside starts 1 m above the ground's top at y=0; a fall of 1 m takes about
    // 0.45 s and ends near sqrt(2 * 9.81) = 4.43 m/s.
    GameObject* ball = Make("Ball", Vec3(0, 1.5f, 0), Body::Dynamic, "Car");
    ball->GetComponent<Rigidbody>()->useGravity = true;
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* groundLog = ground->AddComponent<ContactLog>();
    auto* ballLog = ball->AddComponent<ContactLog>();

    Steps(100);  // falls for about half a second, then rests
    EXPECT_EQ(groundLog->Take(), "collision Ball(Car)");
    EXPECT_EQ(ballLog->Take(), "collision Ground(Ground)");
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);

    const Collision& hit = ballLog->lastCollision;
    EXPECT_EQ(hit.gameObject, ground);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_LT(hit.relativeVelocity.y, -3.0f);  // falling onto it at about 4.4 m/s
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_GT(hit.contacts[0].normal.y, 0.9f);  // from the ground towards the ball
    // Both sides hear of the same contact with opposite normals: each gets it pointing towards
    // itself.
    EXPECT_LT(groundLog->lastCollision.contacts[0].normal.y, -0.9f);
    EXPECT_EQ(groundLog->lastCollision.rigidbody, ball->GetComponent<Rigidbody>());
}

// The broadphase holds a fixed number of objects and moves them all to a bigger one when full;
// contacts carry on through the move.
TEST_F(PhysicsTest, ManyCollidersDoNotInterruptContacts) {
    auto* gateLog = Box("Gate", Vec3(0), 1, true)->AddComponent<ContactLog>();
    GameObject* car = Box("Car", Vec3(0.5f, 0, 0), 1, true, Body::Kinematic);
    Steps();
    EXPECT_EQ(gateLog->Take(), "enter Car(Untagged)");
    std::vector<GameObject*> crowd;
    // Cones stand 2 apart from x=5 on, clear of each other, the gate and the car; the last is at 5
    // + 2 * 599 = 1203.
    for (int i = 0; i < 600; ++i) crowd.push_back(Box("Cone", Vec3(5.0f + 2.0f * static_cast<float>(i), 0, 0), 1, true));
    Steps();
    EXPECT_EQ(gateLog->Take(), "stay Car(Untagged)");
    // 600 cones, the gate and the car.
    EXPECT_GE(world.BodyCount(), 602u);
    car->transform().SetPosition(Vec3(1203.5f, 0, 0));  // onto the last cone
    auto* lastLog = crowd.back()->AddComponent<ContactLog>();
    Steps();
    EXPECT_EQ(gateLog->Take(), "exit Car(Untagged)");
    EXPECT_EQ(lastLog->Take(), "enter Car(Untagged)");
}

TEST_F(PhysicsTest, TwoCollidersWithoutABodyNeverMeet) {
    Box("A", Vec3(0), 1, true);
    // The boxes overlap by 0.8 and one is a trigger, so only the lack of a body keeps them silent.
    auto* log = Box("B", Vec3(0.2f, 0, 0), 1, false)->AddComponent<ContactLog>();
    Steps(2);
    EXPECT_EQ(log->Take(), "");
}

// Taking a collider out (collider disabled, object deactivated) ends its contacts without an
// exit; back in while still overlapping, it enters afresh.
TEST_F(PhysicsTest, CollidersTakenOutTakeNoPartAndEnterAfreshWhenBack) {
    enum class Way { DisableCollider, DeactivateObject };
    for (Way way : {Way::DisableCollider, Way::DeactivateObject}) {
        SCOPED_TRACE(way == Way::DisableCollider ? "disable collider" : "deactivate object");
        GameObject* wall = Box("Wall", Vec3(0), 1, true);
        GameObject* car = Box("Car", Vec3(0.5f, 0, 0), 1, true, Body::Kinematic);
        // The log sits on the wall, the side that stays in, so it can still hear when the car is
        // switched off.
        auto* wallLog = wall->AddComponent<ContactLog>();
        auto switchCar = [&](bool on) {
            if (way == Way::DisableCollider)
                car->GetComponent<BoxCollider>()->SetEnabled(on);
            else
                car->SetActive(on);
        };
        switchCar(false);
        Steps();
        EXPECT_EQ(wallLog->Take(), "");
        switchCar(true);
        Steps();
        EXPECT_EQ(wallLog->Take(), "enter Car(Untagged)");
        switchCar(false);
        // Two steps, so that a late exit would show up as well.
        Steps(2);
        EXPECT_EQ(wallLog->Take(), "");
        switchCar(true);
        Steps();
        EXPECT_EQ(wallLog->Take(), "enter Car(Untagged)");
        scene.DestroyNow(wall);
        scene.DestroyNow(car);
    }
}

TEST_F(PhysicsTest, SecondBoxColliderSwitchesItsOwnContacts) {
    GameObject* car = Make("Car", Vec3(0), Body::Kinematic, "PlayerCar");
    AddBox(car, Vec3(1), true);
    AddBox(car, Vec3(1), true, Vec3(0, 0, 2));
    GameObject* cone = Box("Cone", Vec3(0, 0, 2), 0.5f, true);
    auto* coneLog = cone->AddComponent<ContactLog>();

    auto boxes = car->GetComponents<BoxCollider>();  // in the order they were added
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1]->center, Vec3(0, 0, 2));

    Steps();
    EXPECT_EQ(coneLog->Take(), "enter Car(PlayerCar)");
    // The cone at z=2 touches just this box, whose removal ends the contact without an exit.
    boxes[1]->SetEnabled(false);
    Steps();
    EXPECT_EQ(coneLog->Take(), "");
    cone->transform().SetPosition(Vec3(0));  // the first box still counts
    Steps();
    EXPECT_EQ(coneLog->Take(), "enter Car(PlayerCar)");
    cone->transform().SetPosition(Vec3(0, 0, 2));
    boxes[1]->SetEnabled(true);
    Steps();
    // The cone left the first box and met the second in one step. Contacts are kept per collider,
    // not per object, so both changes are told instead of a stay.
    EXPECT_EQ(coneLog->Take(), "exit Car(PlayerCar), enter Car(PlayerCar)");
}

TEST_F(PhysicsTest, ChildColliderFollowsItsOwnPoseAndTellsTheBodysObjectToo) {
    GameObject* car = Make("Car", Vec3(0), Body::Kinematic);
    GameObject* bumper = Make("Bumper", Vec3(0, 0, 1));
    bumper->SetParent(car);
    AddBox(bumper, Vec3(0.5f), true);
    GameObject* cone = Box("Cone", Vec3(10, 0, 1), 0.5f, true);
    auto* carLog = car->AddComponent<ContactLog>();
    auto* bumperLog = bumper->AddComponent<ContactLog>();
    auto* coneLog = cone->AddComponent<ContactLog>();

    EXPECT_EQ(bumper->GetComponent<BoxCollider>()->attachedRigidbody(), car->GetComponent<Rigidbody>());
    Steps();
    EXPECT_EQ(coneLog->Take(), "");
    // Carries the bumper along to (10, 0, 1), right where the cone is. The car has no collider of
    // its own, yet hears the contact as owner of the body.
    car->transform().SetPosition(Vec3(10, 0, 0));
    Steps();
    EXPECT_EQ(coneLog->Take(), "enter Bumper(Untagged)");
    EXPECT_EQ(bumperLog->Take(), "enter Cone(Untagged)");
    EXPECT_EQ(carLog->Take(), "enter Cone(Untagged)");
}

// A handler that takes objects out while contacts are being told.
class TakeOut : public Component {
public:
    enum class What { DestroyOther, DeactivateOther, DisableOtherCollider, DestroySelf };
    What what = What::DestroyOther;
    // The calls may free this component or the other collider during the callback, so nothing here
    // may read either of them afterwards.
    void OnTriggerEnter(Collider& other) override {
        switch (what) {
            case What::DestroyOther: scene().DestroyNow(&other.gameObject()); break;
            case What::DeactivateOther: other.gameObject().SetActive(false); break;
            case What::DisableOtherCollider: other.SetEnabled(false); break;
            case What::DestroySelf: scene().DestroyNow(&gameObject()); break;
        }
    }
};

TEST_F(PhysicsTest, HandlersMayTakeObjectsOutWhileContactsAreTold) {
    using What = TakeOut::What;
    struct Row {
        What what;
        const char* killerHears;
        const char* v2Hears;       // V1 and V2 overlap each other as well
        const char* v2HearsNext;
    };
    // In the first three rows the killer takes V1 and V2 out before V2 is told anything, so V2
    // hears neither the killer nor V1. In the last the killer goes after its first contact; V1 and
    // V2 then meet as usual and stay together in the next step.
    const Row rows[] = {
        {What::DestroyOther, "enter V1(Untagged), enter V2(Untagged)", "", ""},
        {What::DeactivateOther, "enter V1(Untagged), enter V2(Untagged)", "", ""},
        {What::DisableOtherCollider, "enter V1(Untagged), enter V2(Untagged)", "", ""},
        {What::DestroySelf, "enter V1(Untagged)", "enter V1(Untagged)", "stay V1(Untagged)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.what));
        // Handles, not pointers: the handlers may destroy any of these, and their memory goes.
        Ref<GameObject> killer = Box("Killer", Vec3(0), 2, true);
        // Copies the shared pointer, so the entries can be read after the killer is gone.
        auto killerHeard = killer->AddComponent<ContactLog>()->heard;
        killer->AddComponent<TakeOut>()->what = r.what;
        // With centres 0.6 apart the two unit boxes overlap by 0.4, and the killer, reaching from
        // -1 to 1, covers both.
        Ref<GameObject> v1 = Box("V1", Vec3(0.3f, 0, 0), 1, true, Body::Kinematic);
        Ref<GameObject> v2 = Box("V2", Vec3(-0.3f, 0, 0), 1, true, Body::Kinematic);
        auto v2Heard = v2->AddComponent<ContactLog>()->heard;
        Steps();
        EXPECT_EQ(ContactLog::TakeFrom(*killerHeard), r.killerHears);
        EXPECT_EQ(ContactLog::TakeFrom(*v2Heard), r.v2Hears);
        Steps();
        EXPECT_EQ(ContactLog::TakeFrom(*v2Heard), r.v2HearsNext);
        for (const Ref<GameObject>& o : {killer, v1, v2})
            if (o) scene.DestroyNow(o.get());
        // Runs once with all three gone, before the next row puts new boxes in the same places.
        Steps();
    }
}

// Uses plain TEST, as the fixture would add a PhysicsWorld. Four components on two objects must
// bring a single warning.
TEST(PhysicsWithoutWorld, ComponentsDoNothingAndWarnOnce) {
    LogCapture log;
    Scene scene;
    for (const char* name : {"A", "B"}) {
        GameObject* o = scene.CreateObject(name);
        o->AddComponent<Rigidbody>();
        o->AddComponent<BoxCollider>()->isTrigger = true;
    }
    scene.Step(0.02f);
    EXPECT_EQ(log.Count("Physics component in a scene without a PhysicsWorld; it takes no part in physics"), 1);
}

}  // namespace physics_test
