/*
 * Checks PlacedShape's overlap answer in two ways: against a table of pairs whose gap is worked
 * out by hand, and against Bullet on random poses. BoxPart and SpherePart build pieces in an
 * object's own space, and PlacedShape::Place then puts them in the world. BulletReference repeats
 * that placing in its own code and gives a signed distance, so a mistake in Place shows up as a
 * disagreement too. A pair overlaps when the distance is below zero; sharing a face is not enough.
 */
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <random>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PlacedShape.h"

namespace physics_test {

using namespace engine;

// Takes full edge lengths and halves them, so BoxPart(Vec3(1)) reaches 0.5 from its centre along
// its own axes. The position and turn are relative to the object; the default Quat(1, 0, 0, 0) is
// no turn, since w comes first.
ShapePart BoxPart(Vec3 size, Vec3 at = Vec3(0), Quat turn = Quat(1, 0, 0, 0)) {
    ShapePart p;
    p.kind = ShapePart::Kind::Box;
    p.halfExtents = size * 0.5f;
    p.position = at;
    p.rotation = turn;
    return p;
}

ShapePart SpherePart(float radius, Vec3 at = Vec3(0)) {
    ShapePart p;
    p.kind = ShapePart::Kind::Sphere;
    p.radius = radius;
    p.position = at;
    return p;
}

Quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0)); }

TEST(PlacedShape, OverlapOfBoxesAndSpheres) {
    const ShapePart unit = BoxPart(Vec3(1));
    const ShapePart ball = SpherePart(0.5f);
    struct Row {
        const char* what;
        ShapePart a;
        Vec3 at;
        Quat turn;
        ShapePart b;
        bool overlap;
    };
    // In the crossed-edge rows both boxes reach sqrt(2)/2 along y, so they meet at a distance of
    // 1.414, and 1.42 and 1.40 lie on either side of it. In the last row the yaw carries the
    // sphere from x -3.8 to z 3.8, where it spans z 3.3 to 4.3 and enters the box's 2.5 to 3.5.
    const Row rows[] = {
        {"boxes apart", unit, Vec3(1.01f, 0, 0), Yaw(0), unit, false},
        {"boxes sharing a face only", unit, Vec3(1, 0, 0), Yaw(0), unit, false},
        {"boxes a sliver into each other", unit, Vec3(0.99f, 0, 0), Yaw(0), unit, true},
        {"box inside a box", BoxPart(Vec3(3)), Vec3(0.2f, 0, 0), Yaw(30), unit, true},
        // A box turned 45 degrees reaches sqrt(2)/2 along x.
        {"turned box corner short of a face", unit, Vec3(1.21f, 0, 0), Yaw(45), unit, false},
        {"turned box corner into a face", unit, Vec3(1.2f, 0, 0), Yaw(45), unit, true},
        // Edge against edge: both turned, the gap lies along neither box's faces.
        {"crossed edges apart", BoxPart(Vec3(1), Vec3(0), glm::angleAxis(glm::radians(45.0f), Vec3(1, 0, 0))),
         Vec3(0, 1.42f, 0), Yaw(0) * glm::angleAxis(glm::radians(45.0f), Vec3(0, 0, 1)), unit, false},
        {"crossed edges through each other", BoxPart(Vec3(1), Vec3(0), glm::angleAxis(glm::radians(45.0f), Vec3(1, 0, 0))),
         Vec3(0, 1.40f, 0), glm::angleAxis(glm::radians(45.0f), Vec3(0, 0, 1)), unit, true},
        {"long thin boxes crossing", BoxPart(Vec3(10, 0.1f, 0.1f)), Vec3(0, 0.05f, 0), Yaw(90), BoxPart(Vec3(10, 0.1f, 0.1f)), true},
        {"long thin boxes one above the other", BoxPart(Vec3(10, 0.1f, 0.1f)), Vec3(0, 0.11f, 0), Yaw(90),
         BoxPart(Vec3(10, 0.1f, 0.1f)), false},
        {"sphere beside a box corner", unit, Vec3(0.86f, 0.86f, 0), Yaw(0), ball, false},  // 0.509 from it
        {"sphere onto a box corner", unit, Vec3(0.85f, 0.85f, 0), Yaw(0), ball, true},     // 0.495 from it
        {"sphere inside a box", BoxPart(Vec3(4)), Vec3(0.3f, 0, 0), Yaw(0), ball, true},
        {"sphere against a turned box's face", unit, Vec3(0, 0, 0.99f), Yaw(90), ball, true},
        {"spheres apart", ball, Vec3(1.001f, 0, 0), Yaw(0), ball, false},
        {"spheres into each other", ball, Vec3(0.999f, 0, 0), Yaw(0), ball, true},
        {"offset piece moves with its object", BoxPart(Vec3(1), Vec3(0, 0, 3)), Vec3(0, 0, 0), Yaw(90), SpherePart(0.5f, Vec3(-3.8f, 0, 0)), true},  // turned to z 3.8
    };
    for (const Row& r : rows) {
        const PlacedShape a = PlacedShape::Place(r.a, Vec3(0), Quat(1, 0, 0, 0));
        const PlacedShape b = PlacedShape::Place(r.b, r.at, r.turn);
        // The pair is asked in both orders because overlap is symmetric: a separating direction
        // looked for on one shape alone would give different answers here.
        EXPECT_EQ(a.Overlaps(b), r.overlap) << r.what;
        EXPECT_EQ(b.Overlaps(a), r.overlap) << r.what << " (the other way round)";
    }
}

// Bullet's own contact tests decide the same pairs, for boxes and spheres in any pose.
class BulletReference {
public:
    BulletReference() : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &configuration_) {}

    // The deepest contact Bullet finds between the two placed parts; positive when apart.
    float Distance(const ShapePart& a, const Vec3& pa, const Quat& qa, const ShapePart& b, const Vec3& pb, const Quat& qb) {
        // Bullet's collision objects keep plain pointers to their shapes, so the shapes are
        // declared first and outlive them.
        auto sa = Shape(a), sb = Shape(b);
        btCollisionObject oa, ob;
        oa.setCollisionShape(sa.get());
        ob.setCollisionShape(sb.get());
        oa.setWorldTransform(Pose(a, pa, qa));
        ob.setWorldTransform(Pose(b, pb, qb));
        struct Deepest : btCollisionWorld::ContactResultCallback {
            // If Bullet reports no contact point this start value stays, and the pair reads as far
            // apart.
            float distance = 1e9f;
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                                     int, int) override {
                // One pair can yield several contact points; the smallest distance is the deepest.
                distance = std::min(distance, static_cast<float>(cp.getDistance()));
                return 0;
            }
        } deepest;
        world_.contactPairTest(&oa, &ob, deepest);
        return deepest.distance;
    }

private:
    // Boxes as hulls of their corners with no margin: Bullet's general convex test (GJK and
    // EPA) on exact corners, rather than its box-box routine, which may pick a face's contact
    // over an edge's and report a few hundredths apart boxes whose edges cross.
    static std::unique_ptr<btConvexShape> Shape(const ShapePart& p) {
        if (p.kind == ShapePart::Kind::Sphere) return std::make_unique<btSphereShape>(p.radius);
        auto hull = std::make_unique<btConvexHullShape>();
        // Bits 0, 1 and 2 of the corner number choose the sign of x, y and z, so corner 5 is (+x,
        // -y, +z). The hull's bounds are recalculated once, with the last point.
        for (int corner = 0; corner < 8; ++corner)
            hull->addPoint(btVector3(corner & 1 ? p.halfExtents.x : -p.halfExtents.x, corner & 2 ? p.halfExtents.y : -p.halfExtents.y,
                                     corner & 4 ? p.halfExtents.z : -p.halfExtents.z),
                           corner == 7);
        // A hull's margin lies outside its points, so any left here would report contact before
        // the exact corners meet.
        hull->setMargin(0);
        return hull;
    }
    // Joins the part's own pose to its object's: the offset is turned with the object before the
    // object's position is added, and the part's rotation applies before the object's.
    static btTransform Pose(const ShapePart& p, const Vec3& at, const Quat& turn) {
        const Vec3 c = at + turn * p.position;
        const Quat q = turn * p.rotation;
        // Bullet takes the quaternion as x, y, z, w, while glm's constructor takes w first.
        return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(c.x, c.y, c.z));
    }

    // Declaration order matters: the dispatcher points to the configuration and the world to all
    // three, so they must be built before it and destroyed after it.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
};

TEST(PlacedShape, AgreesWithBulletOnRandomPoses) {
    BulletReference bullet;
    // The fixed seed gives the same poses on each run of a build, so the case number in a failure
    // leads back to the same pair.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> size(0.1f, 2.0f), offset(-1.5f, 1.5f), unit(-1.0f, 1.0f);
    auto randomTurn = [&] {
        const Quat q(unit(rng), unit(rng), unit(rng), unit(rng));
        // A quaternion close to zero has no usable direction to normalize, so it becomes no turn.
        return glm::dot(q, q) > 1e-3f ? glm::normalize(q) : Quat(1, 0, 0, 0);
    };
    auto randomPart = [&](int kind) {
        return kind == 0 ? SpherePart(0.5f * size(rng)) : BoxPart(Vec3(size(rng), size(rng), size(rng)));
    };
    int compared = 0, overlapping = 0;
    for (int i = 0; i < 3000; ++i) {
        // The two remainders mix the kinds: in 15 cases there are 8 box-box, 4 sphere-box, 2
        // box-sphere and 1 sphere-sphere pairs.
        const ShapePart a = randomPart(i % 3 == 0 ? 0 : 1);
        const ShapePart b = randomPart(i % 5 == 0 ? 0 : 1);
        const Vec3 pa(offset(rng), offset(rng), offset(rng)), pb(offset(rng), offset(rng), offset(rng));
        const Quat qa = randomTurn(), qb = randomTurn();
        const float distance = bullet.Distance(a, pa, qa, b, pb, qb);
        if (std::abs(distance) < 1e-3f) continue;  // too close to call for either
        ++compared;
        overlapping += distance < 0;
        const bool ours = PlacedShape::Place(a, pa, qa).Overlaps(PlacedShape::Place(b, pb, qb));
        EXPECT_EQ(ours, distance < 0) << "case " << i << " kinds " << (i % 3 == 0 ? "sphere" : "box") << "-" << (i % 5 == 0 ? "sphere" : "box") << ", Bullet's distance " << distance;
    }
    // Allows at most 99 of the 3000 pairs to be skipped as too close, so the skip cannot hollow
    // out the test.
    EXPECT_GT(compared, 2900);
    EXPECT_GT(overlapping, 300);  // both answers well represented
    // The same as asking for more than 300 pairs that are apart.
    EXPECT_LT(overlapping, compared - 300);
}

}  // namespace physics_test
