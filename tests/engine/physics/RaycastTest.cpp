/*
 * Casts rays into a small scene and checks what the world reports: whether something solid was
 * hit, how far off, where, and on which collider. The fixture lays a ground slab whose top is at y
 * 0 with a trigger floating above it. The second test moves objects without stepping, so a cast
 * has to follow the transforms as they are at the call.
 */
#include "PhysicsFixture.h"

namespace physics_test {

class Rays : public PhysicsTest {
protected:
    void SetUp() override {
        ground = Make("Ground", Vec3(0, -0.5f, 0));
        AddBox(ground, Vec3(10, 1, 10), false);
        // The fog spans y 0.4 to 0.6. A ray of 0.7 down from y 1 ends at 0.3, past the fog and
        // above the ground, so a hit there could come from the trigger alone.
        AddBox(Make("Fog", Vec3(0, 0.5f, 0)), Vec3(1, 0.2f, 1), true);
        Steps();
    }
    GameObject* ground = nullptr;
};

TEST_F(Rays, HitTheClosestSolidColliderAndSkipTriggers) {
    struct Row {
        Vec3 origin, direction;
        float length;
        bool hits;
        float distance;
    };
    // Length and distance are in world units whatever the size of the direction: with (0, -3, 0)
    // the ground is still 1 away. A zero direction or a zero length hits nothing.
    const Row rows[] = {
        {{0, 1, 0}, {0, -1, 0}, 2, true, 1},     // through the trigger onto the ground
        {{0, 1, 0}, {0, -3, 0}, 2, true, 1},     // the direction need not be a unit vector
        {{0, 1, 0}, {0, -1, 0}, 0.7f, false, 0}, // ends inside the trigger, short of the ground
        {{20, 1, 0}, {0, -1, 0}, 2, false, 0},   // beside the ground
        {{0, 1, 0}, {0, 1, 0}, 5, false, 0},     // away from it
        {{0, 1, 0}, {0, 0, 0}, 2, false, 0},
        {{0, 1, 0}, {0, -1, 0}, 0, false, 0},
    };
    for (const Row& r : rows) {
        RaycastHit hit;
        const bool got = world.Raycast(r.origin, r.direction, r.length, &hit);
        EXPECT_EQ(got, r.hits) << "from y=" << r.origin.y << " length " << r.length;
        if (!got || !r.hits) continue;
        EXPECT_NEAR(hit.distance, r.distance, 1e-3f);
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
        EXPECT_EQ(hit.collider, ground->GetComponent<BoxCollider>());
        EXPECT_EQ(world.Raycast(r.origin, r.direction, r.length), true);  // without a hit record
    }
}

TEST_F(Rays, SeeWhereTransformsAreNowAndWhichColliderWasHit) {
    // The top of the ground is now at y -5. A ray of 2 from y 1 ends at -1 and misses, where the
    // old position would still give a hit at 1; the longer ray meets it at 6.
    ground->transform().SetPosition(Vec3(0, -5.5f, 0));  // no step since
    RaycastHit hit;
    EXPECT_FALSE(world.Raycast(Vec3(0, 1, 0), Vec3(0, -1, 0), 2, &hit));
    ASSERT_TRUE(world.Raycast(Vec3(0, 1, 0), Vec3(0, -1, 0), 10, &hit));
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);

    GameObject* car = Make("Car", Vec3(0, 5, 0), Body::Kinematic);
    AddBox(car, Vec3(1), false);
    // The second box sits 3 along x on the same object, so a ray down at x 3 passes beside the
    // first box. The hit must name this collider, not just the first on the object.
    BoxCollider* rear = AddBox(car, Vec3(1), false, Vec3(3, 0, 0));
    ASSERT_TRUE(world.Raycast(Vec3(3, 10, 0), Vec3(0, -1, 0), 10, &hit));
    EXPECT_EQ(hit.collider, rear);
    EXPECT_EQ(hit.rigidbody, car->GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
}

}  // namespace physics_test
