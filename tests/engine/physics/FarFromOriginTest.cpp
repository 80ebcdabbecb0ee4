#include "PhysicsFixture.h"

namespace physics_test {

// A long run drives far from the origin. Floats there are coarse (1/16 unit at a million), so
// the offsets below are multiples of 1/8 and exact at every origin of the table.
TEST_F(PhysicsTest, ContactsFarFromTheOriginEnterStayAndExitAsNearIt) {
    const Vec3 origins[] = {
        {0, 0, 0},
        {1e6f, 0, 0},
        {-1e6f, 250, -1e6f},
        {3, -1e6f, 1e6f},
        {1.5e6f, 0, -1.5e6f},  // beyond what the broadphase grid covers: slower, still right
    };
    struct Row {
        float x;
        const char* gateHears;
    };
    const Row rows[] = {
        {-3.0f, ""},
        {-0.5f, "enter Car(Untagged)"},
        {0.375f, "stay Car(Untagged)"},
        {3.0f, "exit Car(Untagged)"},
        {0.875f, "enter Car(Untagged)"},  // an eighth of overlap
        {1.125f, "exit Car(Untagged)"},   // an eighth apart
    };
    for (const Vec3& origin : origins) {
        SCOPED_TRACE(testing::Message() << "origin " << origin.x << ", " << origin.y << ", " << origin.z);
        GameObject* gate = Box("Gate", origin, 1, true);
        GameObject* car = Box("Car", origin + Vec3(-3, 0, 0), 1, true, Body::Dynamic);
        GameObject* coin = Make("Coin", origin + Vec3(0, 0, 2));
        auto* sphere = coin->AddComponent<SphereCollider>();
        sphere->radius = 0.5f;
        sphere->isTrigger = true;
        auto* gateLog = gate->AddComponent<ContactLog>();
        auto* coinLog = coin->AddComponent<ContactLog>();
        for (const Row& r : rows) {
            car->transform().SetPosition(origin + Vec3(r.x, 0, 0));
            Steps();
            EXPECT_EQ(gateLog->Take(), r.gateHears) << "car at x=" << r.x;
        }
        // A static collider moved by code meets the car where it now is, and parts again.
        coin->transform().SetPosition(origin + Vec3(1.125f, 0, 0.875f));
        Steps();
        EXPECT_EQ(coinLog->Take(), "enter Car(Untagged)");
        coin->transform().SetPosition(origin + Vec3(0, 0, 2));
        Steps();
        EXPECT_EQ(coinLog->Take(), "exit Car(Untagged)");
        EXPECT_EQ(car->transform().position(), origin + Vec3(1.125f, 0, 0));
        for (GameObject* o : {gate, car, coin}) scene.DestroyNow(o);
    }
}

TEST_F(PhysicsTest, ABodyFarFromTheOriginLandsOnTheGround) {
    const Vec3 origin(-1e6f, 0, 1e6f);
    GameObject* ground = Make("Ground", origin + Vec3(0, -0.5f, 0));
    AddBox(ground, Vec3(20, 1, 20), false);
    GameObject* ball = Make("Ball", origin + Vec3(0, 1.5f, 0), Body::Dynamic);
    ball->GetComponent<Rigidbody>()->useGravity = true;
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* log = ball->AddComponent<ContactLog>();
    Steps(100);
    EXPECT_EQ(log->Take(), "collision Ground(Untagged)");
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
}

}  // namespace physics_test
