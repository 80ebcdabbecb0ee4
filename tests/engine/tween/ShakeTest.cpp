/*
 * Steps seeded scenes through shakes and checks that they move, stay within their strength and end
 * exactly at the starting value. The fixture hangs a camera under a rig, so the parent can travel
 * while the camera's local values are shaken. Two further tests need no fixture: one compares
 * whole runs by seed, the other looks directly at the generated offsets.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/Anim.h"

using namespace engine;

namespace {

// The members are initialised in order, each from the ones above it, so the scene has to stay
// first.
class ShakeTest : public ::testing::Test {
protected:
    Scene scene{11};
    GameObject* rig = scene.CreateObject("Rig");
    GameObject* cam = scene.CreateObject("Camera", rig);
    Transform& tr = cam->transform();

    // Rounding keeps the frame count right when the division lands just under a whole number, as
    // 0.5 / (1 / 60) may. The callback runs after the step, so it sees the value that step
    // applied.
    void Run(float seconds, float dt, const std::function<void()>& perFrame = {}) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            scene.Step(dt);
            if (perFrame) perFrame();
        }
    }
};

}  // namespace

TEST_F(ShakeTest, PositionShakeStaysWithinStrengthAndReturnsExactly) {
    const Vec3 start(0.3f, 1.7f, -2.1f);
    tr.SetLocalPosition(start);
    Tween t = anim::ShakeLocalPosition(tr, 0.5f, 0.1f, 10, 90, true);
    float furthest = 0;
    Run(0.5f, 1 / 60.0f, [&] {
        rig->transform().Translate({0, 0, 0.2f});  // the rig moves; the shake rides on it
        furthest = std::max(furthest, glm::length(tr.localPosition() - start));
    });
    EXPECT_GT(furthest, 0.02f);
    EXPECT_LE(furthest, 0.1f + 1e-5f);
    EXPECT_TRUE(t.Finished());
    // Exact equality is intended: a tiny error left by each shake would add up over many of them.
    EXPECT_EQ(tr.localPosition(), start);
}

TEST_F(ShakeTest, RotationAndScaleShakesReturnExactly) {
    const Quat q = math::Euler(10, 20, 30);
    tr.SetLocalRotation(q);
    tr.SetLocalScale(Vec3(1.5f));
    anim::ShakeLocalRotation(tr, 1, 20, 45, 90, true);
    anim::ShakeLocalScale(tr, 1.3f, 1, 10, 90, true);
    bool moved = false;
    Run(1.3f, 0.1f, [&] { moved = moved || math::Angle(tr.localRotation(), q) > 1; });
    EXPECT_TRUE(moved);
    EXPECT_EQ(tr.localRotation(), q);
    EXPECT_EQ(tr.localScale(), Vec3(1.5f));
}

TEST_F(ShakeTest, PerAxisStrengthKeepsOtherAxesStill) {
    // Strength is given on z alone, so x and y must remain exactly zero, not merely close to it.
    anim::ShakeLocalPosition(tr, 1, Vec3(0, 0, 20), 45, 90, false);
    bool moved = false;
    Run(1, 0.05f, [&] {
        EXPECT_EQ(tr.localPosition().x, 0);
        EXPECT_EQ(tr.localPosition().y, 0);
        EXPECT_LE(std::abs(tr.localPosition().z), 20.0f + 1e-4f);
        moved = moved || std::abs(tr.localPosition().z) > 1;
    });
    EXPECT_TRUE(moved);
}

TEST(ShakeRepeat, SameSeedGivesTheSameShake) {
    auto run = [](std::uint64_t seed) {
        Scene scene{seed};
        Transform& tr = scene.CreateObject("C")->transform();
        anim::ShakeLocalPosition(tr, 0.5f, 1);
        // Stopping at 0.1 of 0.5 seconds catches the shake under way. Once finished, both seeds
        // would be back at rest and could not differ.
        scene.Step(0.1f);
        return tr.localPosition();
    };
    EXPECT_EQ(run(5), run(5));
    EXPECT_NE(run(5), run(6));
}

TEST(ShakeBounds, AVeryLongShakeKeepsABoundedNumberOfTurns) {
    Random random(1);
    ShakeSettings s;
    s.duration = 1e6f;
    s.vibrato = 10;
    const auto offsets = MakeShakeOffsets(s, random);
    // The list stays capped even for a million seconds, and its zero ends let a shake begin and
    // finish at rest.
    EXPECT_LE(offsets.size(), 4097u);
    EXPECT_EQ(offsets.front(), Vec3(0));
    EXPECT_EQ(offsets.back(), Vec3(0));
}
