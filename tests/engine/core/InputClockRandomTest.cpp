#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

TEST(Input, PressHoldReleaseAcrossFrames) {
    Input in;
    in.PointerPress({10, 20});
    in.BeginFrame();
    EXPECT_TRUE(in.PointerDown() && in.PointerHeld() && !in.PointerUp());
    EXPECT_EQ(in.PointerPosition(), Vec2(10, 20));
    in.BeginFrame();
    EXPECT_TRUE(!in.PointerDown() && in.PointerHeld());
    in.PointerRelease({11, 20});
    in.BeginFrame();
    EXPECT_TRUE(!in.PointerDown() && !in.PointerHeld() && in.PointerUp());
    in.BeginFrame();
    EXPECT_FALSE(in.PointerUp());
}

TEST(Input, TapBetweenTwoFramesIsSeenAsDownThenUp) {
    Input in;
    in.KeyPress(Key::Escape);
    in.KeyRelease(Key::Escape);
    in.BeginFrame();
    EXPECT_TRUE(in.KeyDown(Key::Escape));
    EXPECT_FALSE(in.KeyUp(Key::Escape));
    in.BeginFrame();
    EXPECT_TRUE(in.KeyUp(Key::Escape));
    EXPECT_FALSE(in.KeyDown(Key::Escape));
    EXPECT_FALSE(in.KeyHeld(Key::Escape));
}

TEST(Input, KeyNames) {
    EXPECT_EQ(KeyFromName("Escape"), Key::Escape);
    EXPECT_EQ(KeyFromName("E"), Key::E);
    EXPECT_EQ(KeyFromName("e"), Key::E);
    EXPECT_EQ(KeyFromName("7"), Key::Num7);
    EXPECT_FALSE(KeyFromName("Hyper").has_value());
    EXPECT_EQ(KeyName(Key::T), "T");
}

// Focus goes to another window: the held keys and the pointer are let go (their releases would
// go to that window), the pointer outside the screen so that it clicks nothing, and the loss is
// read in exactly one frame, even when focus came back before the frame.
TEST(Input, LosingFocusLetsGoOfEverythingAndIsReadInOneFrame) {
    Input in;
    in.KeyPress(Key::Left);
    in.PointerPress({10, 20});
    in.BeginFrame();
    EXPECT_TRUE(in.Focused());
    EXPECT_FALSE(in.FocusLost());

    in.FocusChange(false);
    in.BeginFrame();
    EXPECT_TRUE(in.FocusLost());
    EXPECT_FALSE(in.Focused());
    EXPECT_TRUE(in.KeyUp(Key::Left));
    EXPECT_FALSE(in.KeyHeld(Key::Left));
    EXPECT_TRUE(in.PointerUp());
    EXPECT_LT(in.PointerPosition().x, 0);
    in.FocusChange(false);  // minimised after losing focus: still one loss
    in.BeginFrame();
    EXPECT_FALSE(in.FocusLost());

    in.FocusChange(true);
    in.BeginFrame();
    EXPECT_TRUE(in.Focused());
    EXPECT_FALSE(in.FocusLost());

    in.FocusChange(false);
    in.FocusChange(true);
    in.BeginFrame();
    EXPECT_TRUE(in.FocusLost()) << "a glance at another window between two frames counts";
    EXPECT_TRUE(in.Focused());
    in.BeginFrame();
    EXPECT_FALSE(in.FocusLost());
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        int x = a.Range(3, 7);
        EXPECT_EQ(x, b.Range(3, 7));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 7);
        float f = a.Range(-1.0f, 1.0f);
        b.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        differs |= c.Range(0, 1000) != a.Range(0, 1000);
        b.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(Clock, ParsesAndAdvancesTheLocalDate) {
    DateTime dt;
    ASSERT_TRUE(DateTime::Parse("2026-12-31T23:59:30", dt));
    LocalClock clock{dt.ToEpochSeconds()};
    DateTime later = clock.Now(45.0);
    EXPECT_EQ(later, (DateTime{2027, 1, 1, 0, 0, 15}));
    EXPECT_EQ(dt.DayOfYear(), 365);
    EXPECT_EQ((DateTime{2024, 12, 31}).DayOfYear(), 366);
    const char* bad[] = {"2026-13-01T00:00:00", "2026-02-30T00:00:00", "2026-01-01", "2026-01-01T24:00:00",
                         "2026-01-01T00:00:00Z"};
    for (const char* b : bad) EXPECT_FALSE(DateTime::Parse(b, dt)) << b;
}

// Counts physics steps and remembers the game time its last update saw.
class StepCounter : public Component {
public:
    int fixedSteps = 0;
    float updateDelta = -1;
    void OnFixedUpdate() override { ++fixedSteps; }
    void OnUpdate() override { updateDelta = time().deltaTime; }
};

// A stall (a dragged window, a breakpoint) must not reach the game as one huge step, nor make
// the physics catch up with a burst of steps.
TEST(Clock, AFrameAboveAThirdOfASecondIsCutForGameTimeAndPhysicsButNotRealTime) {
    struct Case {
        float frame, timeScale, gameDelta;
        int fixedSteps;
    };
    const Case cases[] = {
        {2.0f, 1, 0.3333f, 16},     // 0.3333 s of 0.02 s steps
        {2.0f, 0.5f, 0.16665f, 8},  // cut before scaling
        {0.3f, 1, 0.3f, 15},        // below the cap: whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        Scene scene;
        auto* counter = scene.CreateObject("c")->AddComponent<StepCounter>();
        scene.Step(0);  // the first frame runs the start hooks and no physics
        scene.time.timeScale = c.timeScale;
        scene.Step(c.frame);
        EXPECT_FLOAT_EQ(counter->updateDelta, c.gameDelta);
        EXPECT_NEAR(scene.time.time, c.gameDelta, 1e-6);
        EXPECT_EQ(counter->fixedSteps, c.fixedSteps);
        EXPECT_FLOAT_EQ(scene.time.unscaledDeltaTime, c.frame);
        EXPECT_NEAR(scene.time.realtimeSinceStartup, c.frame, 1e-6);
    }
}

TEST(Language, LocalesMapToLanguages) {
    struct Case { const char* locale; SystemLanguage lang; } cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},      {"zh-HK", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},                    {"en_US.UTF-8", SystemLanguage::English},
        {"ja_JP", SystemLanguage::Japanese},                {"C", SystemLanguage::English},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.lang) << c.locale;
}

}  // namespace
