/*
 * Checks when delayed calls and coroutines run, by stepping a scene with fixed frame times.
 * Timer's methods are what gets scheduled; they append frame numbers or labels that the tests
 * compare afterwards. Fixture pairs a scene with one Timer, and Run advances it by 0.1 s a frame
 * unless told otherwise. Time scale 0 freezes game time while frames and real time go on, which
 * sets the two kinds of wait apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

class Timer : public Component {
public:
    std::vector<std::int64_t> fired;     // frame numbers
    std::vector<std::string> steps;
    void Fire() { fired.push_back(scene().time.frameCount); }
    void Other() { steps.push_back("other"); }
    Routine GameWait(double s) {
        steps.push_back("begin");
        co_await WaitSeconds{s};
        steps.push_back("after-game-wait");
    }
    Routine RealWait(double s) {
        co_await WaitRealSeconds{s};
        steps.push_back("after-real-wait");
    }
    Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            steps.push_back("frame " + std::to_string(scene().time.frameCount));
            co_await NextFrame{};
        }
    }
};

struct Fixture {
    Scene scene;
    // Declared after scene because its initializer uses it; members are initialized in order of
    // declaration.
    Timer* t = scene.CreateObject("t")->AddComponent<Timer>();
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) scene.Step(dt);
    }
};

TEST(Scheduling, DelayedCallRunsOnFirstFrameAtOrAfterItsTime) {
    Fixture f;
    // With 0.1 s frames game time reaches 0.1, 0.2 and 0.3, so 0.25 is first passed in frame 3.
    f.t->Invoke(&Timer::Fire, 0.25f);
    f.Run(5);
    EXPECT_EQ(f.t->fired, (std::vector<std::int64_t>{3}));
}

TEST(Scheduling, ZeroDelayRunsOnTheNextFrameEvenAtTimeScaleZero) {
    Fixture f;
    f.Run(1);
    f.scene.time.timeScale = 0;
    f.t->Invoke(&Timer::Fire, 0);
    f.t->Invoke(&Timer::Other, 0.5f);
    f.Run(10);
    EXPECT_EQ(f.t->fired, (std::vector<std::int64_t>{2}));
    EXPECT_TRUE(f.t->steps.empty()) << "game-time delays stand still at time scale 0";
    f.scene.time.timeScale = 1;
    // Six frames add 0.6 s of game time, enough for the 0.5 s that did not count down before.
    f.Run(6);
    EXPECT_EQ(f.t->steps.size(), 1u);
}

TEST(Scheduling, RepeatingAndCancelByName) {
    Fixture f;
    f.t->InvokeRepeating(&Timer::Fire, 0.1f, 0.2f);
    f.t->Invoke(&Timer::Other, 0.3f);
    f.Run(6);  // fires at t=0.1, 0.3, 0.5
    EXPECT_TRUE(f.t->IsInvoking(&Timer::Fire));
    f.t->CancelInvoke(&Timer::Fire);
    EXPECT_FALSE(f.t->IsInvoking(&Timer::Fire));
    // Left running, the call would have come again at about 0.7, 0.9 and 1.1 s within these
    // frames.
    f.Run(5);
    EXPECT_EQ(f.t->fired.size(), 3u);
    EXPECT_EQ(f.t->steps.size(), 1u) << "cancelling one name leaves the other";
}

TEST(Scheduling, RoutinesWaitForGameOrRealTime) {
    Fixture f;
    f.t->StartRoutine(f.t->GameWait(0.5));
    f.t->StartRoutine(f.t->RealWait(0.5));
    EXPECT_EQ(f.t->steps, (std::vector<std::string>{"begin"})) << "runs to its first wait at once";
    f.scene.time.timeScale = 0;
    f.Run(6);
    EXPECT_EQ(f.t->steps, (std::vector<std::string>{"begin", "after-real-wait"}));
    f.scene.time.timeScale = 1;
    f.Run(6);
    EXPECT_EQ(f.t->steps.back(), "after-game-wait");
}

TEST(Scheduling, NextFrameResumesOncePerFrameAndDeactivationStops) {
    Fixture f;
    f.Run(1);
    // Runs to its first wait at once and so logs frame 1; the next step logs frame 2, and
    // deactivation keeps the third pass from logging.
    f.t->StartRoutine(f.t->Frames());
    f.Run(1);
    f.t->gameObject().SetActive(false);
    f.Run(3);
    EXPECT_EQ(f.t->steps, (std::vector<std::string>{"frame 1", "frame 2"}));
}

TEST(Scheduling, DestroyedOwnerDropsItsCalls) {
    Fixture f;
    f.t->Invoke(&Timer::Fire, 0.1f);
    f.scene.Destroy(&f.t->gameObject());
    f.Run(3);  // must not touch the freed component
    SUCCEED();
}

}  // namespace
