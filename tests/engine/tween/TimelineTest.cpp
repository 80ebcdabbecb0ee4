/*
 * Plays tweens joined into timelines and checks their values at chosen moments. The tests build a
 * timeline, add children in turn, side by side or at a set time, then advance the scene in fixed
 * steps. Moves on a transform show the timing, while colour tweens on a small component show
 * repeats, stopping and destroyed targets. Children have to be added before they have been
 * stepped, as the last test shows.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Anim.h"

using namespace engine;

namespace {

// A colour on a component, the way an image exposes it.
struct Tint : Component {
    Color color = Color::White();
};

class TimelineTest : public ::testing::Test {
protected:
    Scene scene{3};
    Tint* tint = scene.CreateObject("Splash")->AddComponent<Tint>();

    // The component is passed as the tween's target as well as being captured by the getter and
    // setter. That target is what lets StopAllOn find the tween, and what ties it to the
    // component's destruction.
    Tween ColorTo(Tint* t, const Color& c, float seconds) {
        return anim::Animate<Color>(
            t, [t] { return t->color; }, [t](const Color& v) { t->color = v; }, c, seconds);
    }
    // The count is rounded, not truncated, so 0.9 seconds at 0.05 gives 18 steps even if the
    // division falls slightly short.
    void Run(float seconds, float dt = 0.05f) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) scene.Step(dt);
    }
};

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4);
    EXPECT_NEAR(actual.g, expected.g, 1e-4);
    EXPECT_NEAR(actual.b, expected.b, 1e-4);
    EXPECT_NEAR(actual.a, expected.a, 1e-4);
}

}  // namespace

TEST_F(TimelineTest, ChildrenPlayInTurnAndTheTimelineClockIsLinear) {
    GameObject* o = scene.CreateObject("Mover");
    Transform& tr = o->transform();
    Timeline tl = anim::NewTimeline();
    tl.Then(anim::LocalMoveXTo(tr, 10, 1)).ThenWait(0.5f).Then(anim::LocalMoveYTo(tr, 4, 1));
    Run(0.5f);
    // Half way through, QuadOut gives 1 - 0.5 * 0.5 = 0.75, so x is 7.5 of 10. Easing the timeline
    // as well would bend this value.
    EXPECT_NEAR(tr.localPosition().x, 7.5f, 1e-4);  // the child's own QuadOut, unchanged by the timeline
    // The clock is now at 1.4 seconds: x finished at 1, and y waits until 1.5.
    Run(0.9f);
    EXPECT_FLOAT_EQ(tr.localPosition().x, 10);
    EXPECT_FLOAT_EQ(tr.localPosition().y, 0);  // still in the pause
    Run(1.1f);
    EXPECT_FLOAT_EQ(tr.localPosition().y, 4);
    EXPECT_TRUE(tl.Finished());
}

TEST_F(TimelineTest, WithAndAtPlaySideBySide) {
    GameObject* o = scene.CreateObject("Mover");
    Transform& tr = o->transform();
    Timeline tl = anim::NewTimeline();
    tl.Then(anim::LocalMoveXTo(tr, 10, 1).WithEase(Easing::Linear))
        .With(anim::LocalMoveYTo(tr, 10, 1).WithEase(Easing::Linear))
        .At(0.5f, anim::LocalMoveZTo(tr, 10, 0.5f).WithEase(Easing::Linear));
    // X and y both start at 0 and are three quarters done. Z runs from 0.5 to 1, so at 0.75 it is
    // only half way.
    Run(0.75f);
    EXPECT_NEAR(tr.localPosition().x, 7.5f, 1e-4);
    EXPECT_NEAR(tr.localPosition().y, 7.5f, 1e-4);
    EXPECT_NEAR(tr.localPosition().z, 5, 1e-4);
}

TEST_F(TimelineTest, TwoPassBackAndForthEndsWhereItStarted) {
    // Two children on one value in a row: red, then white; the second pass plays it backwards.
    const Color start(0.2f, 0.4f, 0.6f, 1);
    tint->color = start;
    int calls = 0;
    Timeline tl = anim::NewTimeline();
    // The second child must take its start colour when it begins, not when it is built. Otherwise
    // playing it backwards would return to the original colour instead of red.
    tl.Then(ColorTo(tint, Color::Red(), 0.25f)).Then(ColorTo(tint, Color::White(), 0.25f));
    tl.Repeat(2, RepeatMode::PingPong).WhenDone([&] { ++calls; });
    Run(0.25f);
    ExpectColor(tint->color, Color::Red());
    Run(0.25f);
    ExpectColor(tint->color, Color::White());
    Run(0.25f);
    ExpectColor(tint->color, Color::Red());  // backwards through the second child
    // One pass and half of the next are over, and the callback waits for the whole repeat.
    EXPECT_EQ(calls, 0);
    Run(0.25f);
    ExpectColor(tint->color, start);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(tl.Finished());
}

TEST_F(TimelineTest, ThreeBackAndForthPassesEndForwards) {
    tint->color = Color::White();
    int calls = 0;
    Timeline tl = anim::NewTimeline();
    tl.Then(ColorTo(tint, Color::Red(), 0.3f)).Then(ColorTo(tint, Color::White(), 0.3f)).Repeat(3, RepeatMode::PingPong);
    tl.WhenDone([&] { ++calls; });
    Run(0.3f, 0.1f);
    ExpectColor(tint->color, Color::Red());
    // Three passes of 0.6 seconds take 1.8, and the clock reaches 1.9, leaving one step to spare.
    // An odd number of passes ends at the last child's end value.
    Run(1.6f, 0.1f);
    EXPECT_EQ(calls, 1);
    ExpectColor(tint->color, Color::White());
}

TEST_F(TimelineTest, EndlessFlashStopsWhenItsTargetIsStopped) {
    // Shown twice without a hide: two endless loops on one image; stopping the image ends both.
    Timeline a = anim::NewTimeline();
    a.Then(ColorTo(tint, Color::Red(), 0.5f)).Then(ColorTo(tint, Color(0, 0, 1, 1), 0.5f)).Repeat(-1, RepeatMode::PingPong);
    Run(0.3f);
    Timeline b = anim::NewTimeline();
    b.Then(ColorTo(tint, Color::Red(), 0.5f)).Then(ColorTo(tint, Color(0, 0, 1, 1), 0.5f)).Repeat(-1, RepeatMode::PingPong);
    Run(5.0f);
    EXPECT_TRUE(a.Running());
    // The result counts the two timelines, not the four colour tweens inside them.
    EXPECT_EQ(anim::StopAllOn(tint), 2);
    const Color frozen = tint->color;
    // Stepping on after the stop shows that neither loop still writes the colour.
    Run(1.0f);
    EXPECT_EQ(tint->color, frozen);
    EXPECT_FALSE(a.Running());
    EXPECT_FALSE(b.Running());
}

TEST_F(TimelineTest, StoppingAChildStopsTheTimelineAndADestroyedChildTargetEndsItSilently) {
    Tint* other = scene.CreateObject("Other")->AddComponent<Tint>();
    bool done = false;
    Tween child = ColorTo(tint, Color::Red(), 1);
    Timeline tl = anim::NewTimeline();
    tl.Then(child).WhenDone([&] { done = true; });
    Run(0.2f);
    // Stopping with true jumps the child to its end value, so the tint turns red at 0.2 of 1
    // second, and the timeline completes with its callback.
    child.Stop(true);
    EXPECT_TRUE(tl.Finished());
    EXPECT_TRUE(done);
    ExpectColor(tint->color, Color::Red());

    // The first half set this flag, so it is cleared to show that the second timeline leaves it
    // alone.
    done = false;
    Timeline t2 = anim::NewTimeline();
    t2.Then(ColorTo(tint, Color::White(), 0.5f)).Then(ColorTo(other, Color::Black(), 0.5f)).WhenDone([&] { done = true; });
    Run(0.2f);
    // The first child is still playing here, and the destroyed target belongs to the second, due
    // at 0.5 seconds. The timeline must end without calling back, even though its first target
    // still exists.
    scene.Destroy(&other->gameObject());
    Run(1.0f);
    EXPECT_FALSE(t2.Running());
    EXPECT_FALSE(done);
}

TEST_F(TimelineTest, AStartedTweenCannotJoin) {
    Tween t = ColorTo(tint, Color::Red(), 1);
    Run(0.1f);
    Timeline tl = anim::NewTimeline();
    tl.Then(t);
    // A refused child adds no length, so the timeline stays empty.
    EXPECT_EQ(tl.node()->PassLength(), 0);
    Run(1.0f);
    EXPECT_TRUE(t.Finished());  // still played on its own
}
