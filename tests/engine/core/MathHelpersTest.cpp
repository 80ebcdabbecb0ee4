/*
 * Compares the math helpers with values worked out by hand, within a small tolerance for rounding.
 * The expected vectors fix the axes: x is right, y is up, z is forward, and a positive turn about
 * y takes forward to the right. Angles are in degrees, except for the turn limit of RotateTowards,
 * which is in radians.
 */
#include <gtest/gtest.h>

#include "engine/core/MathHelpers.h"

using namespace engine;
using namespace engine::math;

namespace {

void ExpectVec(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathHelpers, ScalarHelpers) {
    // The less obvious rows are edge cases. A zero vector gives an angle of 0, PingPong(3.5, 2)
    // has turned back at 2 and reads 4 - 3.5 = 0.5, Lerp holds its factor at 1, CeilToInt(-1.5)
    // rounds up to -1, and DeltaAngle(350, 10) takes the short way across 0.
    struct Case { float got, want; } cases[] = {
        {Angle(Vec3(1, 0, 0), Vec3(0, 1, 0)), 90},
        {Angle(Vec3(1, 0, 0), Vec3(-2, 0, 0)), 180},
        {Angle(Vec3(0, 0, 0), Vec3(0, 1, 0)), 0},
        {Angle(Vec3(1, 1, 0), Vec3(1, 0, 0)), 45},
        {LinearToGamma(0.5f), 0.7353569f},
        {LinearToGamma(0.0f), 0},
        {LinearToGamma(1.0f), 1},
        {PingPong(3.5f, 2), 0.5f},
        {PingPong(1.25f, 2), 1.25f},
        {Clamp(5.0f, 0.0f, 3.0f), 3},
        {Clamp(-1.0f, 0.0f, 3.0f), 0},
        {Lerp(2.0f, 4.0f, 1.5f), 4},
        {Lerp(2.0f, 4.0f, 0.25f), 2.5f},
        {static_cast<float>(CeilToInt(1.01f)), 2},
        {static_cast<float>(CeilToInt(-1.5f)), -1},
        {static_cast<float>(CeilToInt(3.0f)), 3},
        {DeltaAngle(350, 10), 20},
        {SignedAngle(Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 1, 0)), 90},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-4f);
}

TEST(MathHelpers, PositiveTurnAboutYTakesForwardTowardsRight) {
    ExpectVec(AngleAxis(90, {0, 1, 0}) * Vec3(0, 0, 1), {1, 0, 0});
    ExpectVec(Cross(Vec3(1, 0, 0), Vec3(0, 1, 0)), {0, 0, 1});
    ExpectVec(Euler(0, 90, 0) * Vec3(0, 0, 1), {1, 0, 0});
    // A positive turn about x tips forward downwards, to negative y.
    ExpectVec(Euler(90, 0, 0) * Vec3(0, 0, 1), {0, -1, 0});
}

TEST(MathHelpers, EulerAnglesRoundTripInto0To360) {
    const Vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {30, 200, 100}};
    for (const Vec3& e : cases) {
        Vec3 back = EulerAngles(Euler(e));
        Quat a = Euler(e), b = Euler(back);
        // Different angle triples can describe the same rotation, so the rotations are compared
        // and not the numbers that came back.
        EXPECT_LT(Angle(a, b), 0.01f) << e.x << "," << e.y << "," << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            // The upper end is excluded, so a full turn has to come back as 0.
            EXPECT_LT(back[i], 360.0f);
        }
    }
    ExpectVec(EulerAngles(Euler(0, -90, 0)), {0, 270, 0}, 1e-3f);
}

TEST(MathHelpers, LookRotationMapsForwardAndKeepsUp) {
    Quat q = LookRotation({1, 0, 0}, {0, 1, 0});
    ExpectVec(q * Vec3(0, 0, 1), {1, 0, 0});
    ExpectVec(q * Vec3(0, 1, 0), {0, 1, 0});
    ExpectVec(LookRotation({0, 1, 0}, {0, 1, 0}) * Vec3(0, 0, 1), {0, 1, 0});  // up parallel: still faces
    // A zero direction leaves nothing to face, and the result keeps forward where it was.
    ExpectVec(LookRotation({0, 0, 0}) * Vec3(0, 0, 1), {0, 0, 1});
}

TEST(MathHelpers, RotateTowardsLimitsTheTurnAndLength) {
    Vec3 r = RotateTowards({0, 0, 1}, {1, 0, 0}, 30 * kDeg2Rad, 0);
    EXPECT_NEAR(Angle(r, Vec3(0, 0, 1)), 30, 1e-3f);
    EXPECT_NEAR(glm::length(r), 1, 1e-5f);
    // The quarter turn needs about 1.57 radians, so the limit of 3 lets it finish without
    // overshooting. The length may grow by 0.5 only, from 1 to 1.5 rather than 2.
    ExpectVec(RotateTowards({0, 0, 1}, {2, 0, 0}, 3.0f, 0.5f), {1.5f, 0, 0});
    // Opposite vectors do not define a plane to turn in, as their cross product is zero, yet the
    // turn must still be exactly 0.1 radians.
    Vec3 opposite = RotateTowards({0, 0, 1}, {0, 0, -1}, 0.1f, 0);
    EXPECT_NEAR(Angle(opposite, Vec3(0, 0, 1)), 0.1f * kRad2Deg, 1e-3f);
}

TEST(MathHelpers, SlerpOfVectorsInterpolatesDirectionAndLength) {
    // Halfway between lengths 1 and 2 is 1.5, and halfway through the right angle is 45 degrees.
    // Blending the components instead would give a length of about 1.12.
    Vec3 mid = Slerp({0, 0, 1}, {2, 0, 0}, 0.5f);
    EXPECT_NEAR(glm::length(mid), 1.5f, 1e-4f);
    EXPECT_NEAR(Angle(mid, Vec3(0, 0, 1)), 45, 1e-3f);
    ExpectVec(Slerp({0, 0, 1}, {1, 0, 0}, 2.0f), {1, 0, 0});  // clamped
}

}  // namespace
