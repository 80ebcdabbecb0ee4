#include "PhysicsFixture.h"

#include <cmath>

namespace physics_test {

TEST_F(PhysicsTest, GravityIsWrittenBackIntoTransformAndVelocity) {
    GameObject* o = Make("Faller", Vec3(0, 10, 0), Body::Dynamic);
    auto* rb = o->GetComponent<Rigidbody>();
    rb->useGravity = true;
    Steps(50);  // one second
    // Velocity first, then position, over 50 steps of 0.02 s.
    EXPECT_NEAR(rb->velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(o->transform().position().y, 10.0f - 9.81f * 0.02f * 0.02f * (50 * 51 / 2), 1e-3f);

    rb->isKinematic = true;  // a kinematic body stays where its transform is
    const Vec3 held = o->transform().position();
    Steps(10);
    EXPECT_EQ(o->transform().position(), held);
}

TEST_F(PhysicsTest, AngularVelocityTurnsTheTransformAndGameMovesAreKept) {
    GameObject* o = Make("Cop", Vec3(0), Body::Dynamic);
    AddBox(o, Vec3(1, 0.5f, 2), true);
    auto* rb = o->GetComponent<Rigidbody>();
    rb->angularVelocity = Vec3(0, std::acos(-1.0f) / 2, 0);  // a quarter turn per second
    for (int i = 0; i < 50; ++i) {
        o->transform().Translate(Vec3(0, 0, 0.01f), Space::World);  // game code moves it too
        Steps();
    }
    const Vec3 f = o->transform().forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-3f);  // +z turned towards +x
    EXPECT_NEAR(f.z, 0.0f, 1e-3f);
    EXPECT_NEAR(o->transform().position().z, 0.5f, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity.y, std::acos(-1.0f) / 2, 1e-5f);
}

// A dynamic body with only triggers (or no collider) feels no contact, and the world moves it
// itself; it must move exactly as a body with a solid collider, which Bullet moves.
TEST_F(PhysicsTest, FreeBodiesMoveAlikeWithOrWithoutASolidCollider) {
    for (float spin : {0.0f, 2.0f, 60.0f}) {  // 60 rad/s is past the most a step may turn
        SCOPED_TRACE(spin);
        GameObject* solid = Make("Solid", Vec3(0, 50, 0), Body::Dynamic);
        AddBox(solid, Vec3(1), false);
        GameObject* trigger = Make("Trigger", Vec3(100, 50, 0), Body::Dynamic);
        AddBox(trigger, Vec3(1), true);
        GameObject* bare = Make("Bare", Vec3(200, 50, 0), Body::Dynamic);
        for (GameObject* o : {solid, trigger, bare}) {
            auto* rb = o->GetComponent<Rigidbody>();
            rb->useGravity = true;
            rb->velocity = Vec3(1, 2, 3);
            rb->angularVelocity = Vec3(0.3f, spin, -0.2f);
        }
        Steps(40);
        for (GameObject* o : {trigger, bare}) {
            const Vec3 offset = o->transform().position() - solid->transform().position();
            EXPECT_NEAR(glm::length(offset - Vec3(o == trigger ? 100 : 200, 0, 0)), 0.0f, 1e-3f) << o->name;
            EXPECT_GT(std::abs(glm::dot(o->transform().rotation(), solid->transform().rotation())), 1 - 1e-5f) << o->name;
            EXPECT_NEAR(glm::length(o->GetComponent<Rigidbody>()->velocity - solid->GetComponent<Rigidbody>()->velocity), 0.0f, 1e-4f);
        }
        for (GameObject* o : {solid, trigger, bare}) scene.DestroyNow(o);
    }
}

// Adding a solid collider hands the body to Bullet's dynamics (it lands); its triggers still count.
TEST_F(PhysicsTest, ABodyThatGainsASolidColliderLandsAndKeepsItsTriggers) {
    GameObject* ground = Make("Ground", Vec3(0, -0.5f, 0));
    AddBox(ground, Vec3(20, 1, 20), false);
    auto* gateLog = Box("Gate", Vec3(0, 0.5f, 0), 1, true)->AddComponent<ContactLog>();
    GameObject* drop = Make("Drop", Vec3(0, 3, 0), Body::Dynamic);
    drop->GetComponent<Rigidbody>()->useGravity = true;
    AddBox(drop, Vec3(0.5f), true);
    Steps(10);  // falling, still above the gate
    EXPECT_EQ(gateLog->Take(), "");
    drop->AddComponent<SphereCollider>()->radius = 0.25f;
    Steps(100);
    EXPECT_NEAR(drop->transform().position().y, 0.25f, 0.05f);
    EXPECT_THAT(gateLog->Take(), testing::StartsWith("enter Drop(Untagged), enter Drop(Untagged), stay"));
    Steps();
    EXPECT_EQ(gateLog->Take(), "stay Drop(Untagged), stay Drop(Untagged)");  // one pair per collider
}

TEST_F(PhysicsTest, KinematicBodyKeepsItsVelocityFieldButDoesNotMoveByIt) {
    GameObject* o = Box("Car", Vec3(1, 0, 1), 1, true, Body::Kinematic);
    auto* rb = o->GetComponent<Rigidbody>();
    rb->velocity = Vec3(5, 0, 0);
    rb->angularVelocity = Vec3(0, 3, 0);
    Steps(5);
    EXPECT_EQ(o->transform().position(), Vec3(1, 0, 1));
    EXPECT_EQ(o->transform().rotation(), Quat(1, 0, 0, 0));
    EXPECT_EQ(rb->velocity, Vec3(5, 0, 0));
}

TEST_F(PhysicsTest, ScaleOfTheObjectReachesTheShape) {
    GameObject* cone = Box("Cone", Vec3(0), 1, true);
    GameObject* car = Box("Car", Vec3(1.5f, 0, 0), 1, true, Body::Kinematic);
    auto* log = car->AddComponent<ContactLog>();
    Steps();
    EXPECT_EQ(log->Take(), "");
    cone->transform().SetLocalScale(Vec3(2.2f, 0.2f, 2.2f));  // squashed flat and wide
    Steps();
    EXPECT_EQ(log->Take(), "enter Cone(Untagged)");
}

}  // namespace physics_test

namespace physics_test {

// The body may be enabled after the colliders of its object; they move with it from then on,
// and are static again once it is gone (two static colliders never meet).
TEST_F(PhysicsTest, ColliderJoinsABodyEnabledAfterItAndLeavesWithIt) {
    GameObject* car = Make("Car", Vec3(0));
    AddBox(car, Vec3(1), true);
    auto* rb = car->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    auto* coneLog = Box("Cone", Vec3(0.5f, 0, 0), 1, true)->AddComponent<ContactLog>();
    EXPECT_EQ(car->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    Steps();
    EXPECT_EQ(coneLog->Take(), "enter Car(Untagged)");
    rb->SetEnabled(false);
    Steps();
    EXPECT_EQ(coneLog->Take(), "exit Car(Untagged)");
    rb->SetEnabled(true);
    Steps();
    EXPECT_EQ(coneLog->Take(), "enter Car(Untagged)");
}

}  // namespace physics_test
