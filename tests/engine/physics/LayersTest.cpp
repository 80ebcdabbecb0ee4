#include "PhysicsFixture.h"

namespace physics_test {

class Layers : public PhysicsTest {
protected:
    // A car overlapping a gate; both on the given layers.
    ContactLog* CarAtGate(int carLayer, int gateLayer, bool gateTrigger = true) {
        GameObject* gate = Box("Gate", Vec3(0), 1, gateTrigger);
        gate->GetComponent<BoxCollider>()->layer = gateLayer;
        car = Box("Car", Vec3(0.5f, 0, 0), 1, true, Body::Kinematic);
        car->GetComponent<BoxCollider>()->layer = carLayer;
        return gate->AddComponent<ContactLog>();
    }
    GameObject* car = nullptr;
};

TEST_F(Layers, OnlyPairsOfCollidingLayersMeet) {
    struct Row {
        const char* what;
        int carLayer, gateLayer;
        bool gateTrigger;
        const char* gateHears;
    };
    // The matrix of these rows: 2-3 collide, 2-4 and 3-3 do not, everything else as by default.
    const Row rows[] = {
        {"default layers", 0, 0, true, "enter Car(Untagged)"},
        {"colliding pair", 2, 3, true, "enter Car(Untagged)"},
        {"same pair, other way round", 3, 2, true, "enter Car(Untagged)"},
        {"pair turned off", 2, 4, true, ""},
        {"layer turned off with itself", 3, 3, true, ""},
        {"trigger car, solid gate, pair turned off", 4, 2, false, ""},
        {"trigger car, solid gate, colliding pair", 3, 2, false, "enter Car(Untagged)"},
    };
    world.SetLayersCollide(2, 3, true);
    world.SetLayersCollide(2, 4, false);
    world.SetLayersCollide(3, 3, false);
    EXPECT_TRUE(world.LayersCollide(3, 2));
    EXPECT_FALSE(world.LayersCollide(4, 2));
    EXPECT_TRUE(world.LayersCollide(4, 4));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ContactLog* log = CarAtGate(r.carLayer, r.gateLayer, r.gateTrigger);
        Steps();
        EXPECT_EQ(log->Take(), r.gateHears);
        scene.DestroyNow(&log->gameObject());
        scene.DestroyNow(car);
    }
}

// A change of a collider's layer, or of the matrix, counts from the next step: the pair parts
// (exit) or meets afresh (enter) as if the shapes had moved.
TEST_F(Layers, ChangesWhileOverlappingTakeEffectAtTheNextStep) {
    world.SetLayersCollide(1, 2, false);
    ContactLog* log = CarAtGate(1, 1);
    Steps(2);
    EXPECT_EQ(log->Take(), "enter Car(Untagged), stay Car(Untagged)");
    BoxCollider* box = car->GetComponent<BoxCollider>();
    box->layer = 2;
    Steps();
    EXPECT_EQ(log->Take(), "exit Car(Untagged)");
    Steps();
    EXPECT_EQ(log->Take(), "");
    world.SetLayersCollide(1, 2, true);
    Steps();
    EXPECT_EQ(log->Take(), "enter Car(Untagged)");
    world.SetLayersCollide(2, 1, false);
    Steps();
    EXPECT_EQ(log->Take(), "exit Car(Untagged)");
    box->layer = 1;
    Steps();
    EXPECT_EQ(log->Take(), "enter Car(Untagged)");
}

// Colliders of one body on different layers each meet only what their own layer allows.
TEST_F(Layers, CollidersOfOneBodyKeepTheirOwnLayers) {
    world.SetLayersCollide(1, 3, false);
    world.SetLayersCollide(2, 4, false);
    GameObject* body = Make("Body", Vec3(0), Body::Dynamic);
    AddBox(body, Vec3(1), true)->layer = 1;
    AddBox(body, Vec3(1), true, Vec3(0, 0, 3))->layer = 2;
    auto* bodyLog = body->AddComponent<ContactLog>();
    for (int layer : {3, 4}) {
        GameObject* post = Box("Post" + std::to_string(layer), Vec3(0, 0, layer == 3 ? 0.0f : 3.0f), 0.5f, true);
        post->GetComponent<BoxCollider>()->layer = layer;
        // Another post in the same place on layer 0 meets everything.
        Box("Any" + std::to_string(layer), Vec3(0, 0, layer == 3 ? 0.0f : 3.0f), 0.5f, true);
    }
    Steps();
    // The body at z 0 is on layer 1 (not with 3), at z 3 on layer 2 (not with 4).
    EXPECT_EQ(bodyLog->Take(), "enter Any3(Untagged), enter Any4(Untagged)");
    body->transform().SetPosition(Vec3(0, 0, 3));  // layer 1 now over Post4 and Any4
    Steps();
    // Pairs are per collider: the box that now covers Any4 enters it, the one that left exits.
    EXPECT_EQ(bodyLog->Take(), "exit Any3(Untagged), enter Post4(Untagged), enter Any4(Untagged), exit Any4(Untagged)");
}

TEST_F(Layers, NumbersOutsideTheRangeAreClampedWithOneWarning) {
    LogCapture log;
    world.SetLayersCollide(-5, 40, false);  // layers 0 and 31
    EXPECT_FALSE(world.LayersCollide(0, 31));
    EXPECT_FALSE(world.LayersCollide(-1, 99));
    EXPECT_TRUE(world.LayersCollide(0, 30));
    ContactLog* gateLog = CarAtGate(31, 0);
    car->GetComponent<BoxCollider>()->layer = 1000;  // still 31
    Steps();
    EXPECT_EQ(gateLog->Take(), "");
    car->GetComponent<BoxCollider>()->layer = 30;
    Steps();
    EXPECT_EQ(gateLog->Take(), "enter Car(Untagged)");
    EXPECT_EQ(log.Count("Collision layer outside 0..31; clamped"), 1);
}

// Rays skip triggers but look at solid colliders of every layer.
TEST_F(Layers, RaysIgnoreLayers) {
    for (int a = 0; a < PhysicsWorld::kLayerCount; ++a) world.SetLayersCollide(a, 7, false);
    GameObject* wall = Box("Wall", Vec3(0, 0, 5), 1, false);
    wall->GetComponent<BoxCollider>()->layer = 7;
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(Vec3(0), Vec3(0, 0, 1), 10, &hit));
    EXPECT_EQ(hit.collider, wall->GetComponent<BoxCollider>());
}

}  // namespace physics_test
