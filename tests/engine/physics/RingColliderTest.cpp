/*
 * Moves a small car around two ring-shaped trigger walls and reads from its contact log which
 * walls it touches. The walls take up radii 3.5 to 4 and 6 to 6.5, leaving a track between them
 * with its middle at 5. Each check places the car, steps the physics and then takes the log, in
 * that order.
 */
#include "PhysicsFixture.h"

#include <cmath>

namespace physics_test {

class RingWalls : public PhysicsTest {
protected:
    void SetUp() override {
        for (auto [name, inner, outer] : {std::tuple{"InnerWall", 3.5f, 4.0f}, std::tuple{"OuterWall", 6.0f, 6.5f}}) {
            GameObject* wall = Make(name, Vec3(0));
            auto* ring = wall->AddComponent<RingCollider>();
            ring->innerRadius = inner;
            ring->outerRadius = outer;
            ring->height = 1;
            ring->segments = 32;
            ring->isTrigger = true;
        }
        car = Box("Car", Vec3(0, 0, 5), 0.4f, true, Body::Kinematic);
        log = car->AddComponent<ContactLog>();
    }
    // Degrees run from +z towards +x, so 90 puts the car at (radius, 0, 0). The car is moved but
    // not turned to follow the ring.
    void PlaceCar(float radius, float degrees) {
        const float a = degrees * std::acos(-1.0f) / 180;
        car->transform().SetPosition(Vec3(std::sin(a), 0, std::cos(a)) * radius);
    }
    GameObject* car = nullptr;
    ContactLog* log = nullptr;
};

TEST_F(RingWalls, OnlyACarReachingAWallTouchesIt) {
    struct Row {
        float radius, degrees;
        const char* hears;
    };
    // With 32 segments each covers 11.25 degrees, and half of that is 5.625, which is why 5.6
    // degrees tests a seam.
    const Row rows[] = {
        {5.0f, 0, ""},                            // the middle of the track
        {5.0f, 137, ""},
        {4.5f, 300, ""},
        {5.5f, 5.6f, ""},                         // at a seam between two boxes
        {4.1f, 20, "enter InnerWall(Untagged)"},  // crossing the inner wall's face
        {5.9f, 250, "enter OuterWall(Untagged)"},
        {3.75f, 70, "enter InnerWall(Untagged)"}, // wholly inside the wall
        {2.0f, 0, ""},                            // inside the ring's hole
        {7.0f, 90, ""},                           // outside the track
    };
    for (const Row& r : rows) {
        // Going back to the middle of the track first ends any contact left by the row before, and
        // the Take below discards what that reports, so each row hears its own events alone.
        PlaceCar(5, 0);
        Steps();
        log->Take();
        PlaceCar(r.radius, r.degrees);
        Steps();
        EXPECT_EQ(log->Take(), r.hears) << "radius " << r.radius << " at " << r.degrees << " degrees";
    }
}

TEST_F(RingWalls, ACarInsideAWallStaysInContactAllTheWayRound) {
    PlaceCar(6.25f, 0);
    Steps();
    EXPECT_EQ(log->Take(), "enter OuterWall(Untagged)");
    // Steps of 4 degrees are shorter than a segment's 11.25, so the car passes from box to box
    // round the ring. The wall must act as one collider: a seam may not produce an exit or a
    // second enter.
    for (int deg = 4; deg <= 360; deg += 4) {
        PlaceCar(6.25f, static_cast<float>(deg));
        Steps();
        ASSERT_EQ(log->Take(), "stay OuterWall(Untagged)") << deg << " degrees";
    }
}

}  // namespace physics_test
