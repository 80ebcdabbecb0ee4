/*
 * Drives tweens through a real Scene with chosen frame times and checks the values, callbacks and
 * handle states that result. An anim call starts a tween, scene.Step moves it on and writes into
 * the target, and WhenDone callbacks run from inside a step or a finishing stop. Run cuts seconds
 * into equal steps, so results follow from arithmetic: the default ease gives 0.75 at half time,
 * which is why a move from 0 to 10 is so often expected at 7.5.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Anim.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so nothing carries over. The member order
// matters: obj is created by scene and tr refers into obj. Once a test has destroyed obj, tr and
// X() must not be used again.
class TweenTest : public ::testing::Test {
protected:
    Scene scene{7};
    GameObject* obj = scene.CreateObject("Thing");
    Transform& tr = obj->transform();

    // Rounds instead of truncating, because a float quotient can land just under a whole number
    // and would then lose a frame.
    void Run(float seconds, float dt = 0.05f) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) scene.Step(dt);
    }
    float X() const { return tr.localPosition().x; }
};

// A component with a plain value, the way screen controls expose alpha or fill.
struct Fader : Component {
    float alpha = 1;
};

}  // namespace

TEST(Easing, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
    // Relies on the Easing values running without gaps up to BounceInOut; one placed after it
    // would not be visited.
    for (int e = 0; e <= static_cast<int>(Easing::BounceInOut); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(ApplyEasing(static_cast<Easing>(e), 0), 0, 1e-5);
        EXPECT_NEAR(ApplyEasing(static_cast<Easing>(e), 1), 1, 1e-5);
    }
    struct Case {
        Easing e;
        float t, expected;
    };
    // Points that tell the shapes apart: QuadOut at 0.5 is 1 - 0.5 * 0.5 = 0.75, and QuadInOut at
    // 0.25 is 2 * 0.25 * 0.25 = 0.125.
    const Case cases[] = {{Easing::Linear, 0.3f, 0.3f},    {Easing::QuadIn, 0.5f, 0.25f},
                          {Easing::QuadOut, 0.5f, 0.75f},  {Easing::QuadInOut, 0.25f, 0.125f},
                          {Easing::CubicOut, 0.5f, 0.875f}, {Easing::SineInOut, 0.5f, 0.5f},
                          {Easing::BounceOut, 0.5f, 0.765625f}};
    for (const auto& c : cases) EXPECT_NEAR(ApplyEasing(c.e, c.t), c.expected, 1e-4) << static_cast<int>(c.e);
    EXPECT_GT(ApplyEasing(Easing::BackOut, 0.6f), 1.0f);
    EXPECT_LT(ApplyEasing(Easing::BackIn, 0.2f), 0.0f);
    EXPECT_EQ(ApplyEasing(Easing::QuadOut, 2.0f), 1.0f);  // clamped
}

TEST_F(TweenTest, DefaultEaseIsQuadOutAndValueArrivesExactly) {
    bool done = false;
    anim::LocalMoveXTo(tr, 10, 1).WhenDone([&] { done = true; });
    Run(0.5f);
    EXPECT_NEAR(X(), 7.5f, 1e-4);
    EXPECT_FALSE(done);
    Run(0.5f);
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, OneAxisLeavesTheOthersFree) {
    anim::LocalMoveYTo(tr, 40, 0.5f);
    scene.Step(0.25f);
    // Writes x and z while the y tween is half done; a tween that wrote back a whole stored
    // position would lose them.
    tr.SetLocalPosition({3, tr.localPosition().y, 4});
    Run(0.25f, 0.25f);
    EXPECT_EQ(tr.localPosition(), Vec3(3, 40, 4));
}

TEST_F(TweenTest, RestartLoopsReplayAndCallBackAfterTheLastOnly) {
    int calls = 0;
    // Repeat counts passes in total: 1.5 s is halfway through the second pass, 2.5 s halfway
    // through the third.
    Tween t = anim::LocalMoveXTo(tr, 10, 1).Repeat(3).WhenDone([&] { ++calls; });
    Run(1.5f);
    EXPECT_NEAR(X(), 7.5f, 1e-4);
    Run(1.0f);
    EXPECT_NEAR(X(), 7.5f, 1e-4);  // third pass, restarted from 0
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(t.Running());
    Run(0.5f);
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(t.Finished());
    Run(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, PingPongRunsEverySecondPassBackwards) {
    anim::LocalMoveXTo(tr, 10, 1).Repeat(2, RepeatMode::PingPong);
    // Halfway back the value is the forward curve read at 0.5, so 7.5. Easing the return as a
    // fresh QuadOut from 10 to 0 would give 2.5.
    Run(1.5f);
    EXPECT_NEAR(X(), 7.5f, 1e-4);  // the backward pass mirrors the forward one
    Run(0.5f);
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(TweenTest, EndlessLoopsKeepGoing) {
    bool done = false;
    Tween t = anim::LocalMoveXTo(tr, 10, 1).Repeat(-1, RepeatMode::PingPong).WhenDone([&] { done = true; });
    Run(100.5f, 0.25f);
    EXPECT_TRUE(t.Running());
    EXPECT_FALSE(done);
    EXPECT_NEAR(X(), 7.5f, 1e-3);  // an odd pass: backwards
}

TEST_F(TweenTest, StopWithoutFinishingKeepsTheValueAndNeverCallsBack) {
    bool done = false;
    Tween t = anim::LocalMoveXTo(tr, 10, 1).WhenDone([&] { done = true; });
    Run(0.5f);
    t.Stop();
    Run(1.0f);
    EXPECT_NEAR(X(), 7.5f, 1e-4);
    EXPECT_FALSE(done);
    // A stopped tween is neither running nor finished, so Finished() is not the opposite of
    // Running().
    EXPECT_FALSE(t.Running());
    EXPECT_FALSE(t.Finished());
    t.Stop(true);  // already stopped: nothing more happens
    EXPECT_FALSE(done);
    Tween().Stop(true);  // an empty handle is harmless
}

TEST_F(TweenTest, StopWithFinishingJumpsToTheFinalStateOnce) {
    struct Case {
        int passes;
        RepeatMode mode;
        float expected;
    };
    // The final state is where the last pass would end: 10 after three restarts, 0 after there and
    // back. The endless tween has no last pass and goes to its target, 10.
    for (const Case c : {Case{3, RepeatMode::Restart, 10}, Case{2, RepeatMode::PingPong, 0}, Case{-1, RepeatMode::PingPong, 10}}) {
        // The case before may leave x at 10, and a tween starts from the current value.
        tr.SetLocalPosition(Vec3(0));
        int calls = 0;
        Tween t = anim::LocalMoveXTo(tr, 10, 1).Repeat(c.passes, c.mode).WhenDone([&] { ++calls; });
        Run(0.3f);
        t.Stop(true);
        t.Stop(true);
        Run(0.5f);
        EXPECT_FLOAT_EQ(X(), c.expected) << c.passes;
        EXPECT_EQ(calls, 1) << c.passes;
        EXPECT_TRUE(t.Finished());
    }
}

TEST_F(TweenTest, TimeScaleZeroFreezesAnimations) {
    anim::LocalMoveXTo(tr, 10, 1);
    Run(0.5f);
    scene.time.timeScale = 0;
    Run(2.0f);
    EXPECT_NEAR(X(), 7.5f, 1e-4);
    scene.time.timeScale = 2;
    Run(0.25f);
    EXPECT_FLOAT_EQ(X(), 10);
}

// An unscaled animation runs on real time: on at time scale 0, at its own pace at any other,
// its delay included; a long frame is cut as game time is. The scaled one beside it stands still.
TEST_F(TweenTest, UnscaledAnimationsRunOnRealTimeWhateverTheTimeScale) {
    Transform& other = scene.CreateObject("Other")->transform();
    anim::LocalMoveXTo(tr, 10, 1).WithEase(Easing::Linear).Unscaled();
    anim::LocalMoveXTo(other, 10, 1).WithEase(Easing::Linear);
    scene.time.timeScale = 0;
    Run(0.5f);
    EXPECT_NEAR(X(), 5, 1e-4);
    EXPECT_FLOAT_EQ(other.localPosition().x, 0);
    scene.time.timeScale = 4;
    Run(0.25f);
    EXPECT_NEAR(X(), 7.5f, 1e-4) << "not sped up by the time scale";
    EXPECT_FLOAT_EQ(other.localPosition().x, 10);

    scene.time.timeScale = 0;
    Transform& cut = scene.CreateObject("Cut")->transform();
    anim::LocalMoveXTo(cut, 3, 1).WithEase(Easing::Linear).Unscaled();
    // Moves both unscaled tweens on by a third of a second: cut reaches 3 * 0.3333 = 1, and the
    // one on tr, already at 0.75 s, passes its end and rests at 10.
    scene.Step(2.0f);
    EXPECT_NEAR(cut.localPosition().x, 1, 1e-3) << "a 2 s frame counts as 0.3333 s";

    bool done = false;
    Timeline seq = anim::NewTimeline();
    // Starts from the 10 that tr was left at. The delay belongs to the timeline, so after 0.5 s
    // the child has run for half of its 0.5 s and x is 5.
    seq.Then(anim::LocalMoveXTo(tr, 0, 0.5f).WithEase(Easing::Linear)).WithDelay(0.25f).Unscaled().WhenDone([&] {
        done = true;
    });
    Run(0.5f);
    EXPECT_NEAR(X(), 5, 1e-3) << "a timeline set unscaled drives its children on real time";
    Run(0.25f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(TweenTest, RoundingToWholeUnitsIsOffUnlessAsked) {
    GameObject* other = scene.CreateObject("Other");
    anim::LocalMoveXTo(tr, 10, 1).RoundToWhole();
    anim::LocalMoveXTo(other->transform(), 10, 1);
    // Seven steps make 0.91 s, so both tweens are still under way and the unrounded one stands
    // near 9.92.
    for (int i = 0; i < 7; ++i) {
        scene.Step(0.13f);
        EXPECT_EQ(X(), std::round(X()));
    }
    EXPECT_NE(other->transform().localPosition().x, std::round(other->transform().localPosition().x));
}

TEST_F(TweenTest, StartValueIsReadAfterTheDelay) {
    anim::LocalMoveXTo(tr, 10, 1).WithDelay(0.5f).WithEase(Easing::Linear);
    Run(0.25f);
    EXPECT_FLOAT_EQ(X(), 0);
    tr.SetLocalPosition({6, 0, 0});
    // The first 0.25 s uses up the delay and 0.5 s moves: 6 + (10 - 6) * 0.5 = 8.
    Run(0.75f);
    EXPECT_NEAR(X(), 8, 1e-4);  // halfway from 6, not from 0
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    bool done = false;
    Tween t = anim::ScaleTo(tr, 2, 1).WhenDone([&] { done = true; });
    auto* fader = scene.CreateObject("Fader")->AddComponent<Fader>();
    // The first argument is the target whose life the tween follows. The getter and setter hold a
    // raw fader pointer, so they must not be called once its object is destroyed.
    Tween f = anim::Animate<float>(
        fader, [fader] { return fader->alpha; }, [fader](const float& a) { fader->alpha = a; }, 0.0f, 1);
    Run(0.5f);
    scene.Destroy(obj);
    scene.Destroy(&fader->gameObject());
    Run(1.0f);
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.Running());
    EXPECT_FALSE(f.Running());
    EXPECT_EQ(scene.GetSystem<TweenSystem>()->RunningCount(), 0u);
    t.Stop(true);  // a handle outliving its target stays safe
    EXPECT_FALSE(done);
}

TEST_F(TweenTest, StopAllOnATargetLeavesOthersRunning) {
    GameObject* other = scene.CreateObject("Other");
    int calls = 0;
    anim::LocalMoveXTo(tr, 10, 1).WhenDone([&] { ++calls; });
    anim::ScaleTo(tr, 3, 1).WhenDone([&] { ++calls; });
    Tween kept = anim::LocalMoveXTo(other->transform(), 10, 1);
    Run(0.5f);
    EXPECT_EQ(anim::StopAllOn(&tr), 2);
    Run(0.6f);
    EXPECT_NEAR(X(), 7.5f, 1e-4);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(other->transform().localPosition().x, 10);
    EXPECT_TRUE(kept.Finished());

    anim::LocalMoveXTo(tr, 20, 1).WhenDone([&] { ++calls; });
    EXPECT_EQ(anim::StopAllOn(&tr, true), 1);
    EXPECT_FLOAT_EQ(X(), 20);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, CallbacksMayStartAndStopAnimations) {
    Tween first;
    Tween second;
    // The handles are captured by reference and declared first; the callback runs inside a later
    // Step, when first has been assigned. The new tween is started after StopAllOn, which would
    // otherwise stop it too.
    first = anim::LocalMoveXTo(tr, 10, 0.5f).WhenDone([&] {
        first.Stop(true);  // stopping itself from its own callback is a no-op
        anim::StopAllOn(&tr);
        second = anim::LocalMoveXTo(tr, -10, 0.5f).WithEase(Easing::Linear);
    });
    Run(0.5f);
    // Still 10: the tween started in the callback doesn't move in the same frame, or x would
    // already be 8.
    EXPECT_FLOAT_EQ(X(), 10);
    EXPECT_TRUE(second.Running());
    Run(0.5f);
    EXPECT_FLOAT_EQ(X(), -10);
    EXPECT_TRUE(second.Finished());
}

TEST_F(TweenTest, TwoRisesOnOneTextBothRun) {
    // The earlier rise's completion puts the text back at rest while the later one carries on.
    Vec3 rest = tr.localPosition();
    anim::LocalMoveYTo(tr, 40, 0.5f).WhenDone([&] { tr.SetLocalPosition(rest); });
    Run(0.25f);
    // Reads y at 30, three quarters of 40, so it ends at 70. The reset to rest happens while it
    // runs and is overwritten by its next step.
    Tween later = anim::LocalMoveYTo(tr, tr.localPosition().y + 40, 0.5f);
    Run(0.25f);
    EXPECT_TRUE(later.Running());
    Run(0.25f);
    EXPECT_TRUE(later.Finished());
    EXPECT_NEAR(tr.localPosition().y, 70, 1e-3);  // 30 (where the earlier rise was) + 40
}

// A plain TEST, because the fixture would create a scene. The log capture has to exist before the
// call whose warning it looks for.
TEST(TweenNoScene, AnimateWithoutSceneWarnsAndDoesNothing) {
    LogCapture log;
    float v = 0;
    Tween t = anim::Animate<float>(static_cast<const void*>(&v), [&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1);
    EXPECT_FALSE(t.Valid());
    EXPECT_FALSE(t.Running());
    EXPECT_TRUE(log.Contains("An animation was started with no scene running; it does nothing"));
}
