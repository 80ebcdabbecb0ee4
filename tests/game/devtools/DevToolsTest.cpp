/*
 * Checks the click-counting demo on a small hand-made scene, the number format of the frame-rate
 * label, and the developer keys T, B, P and E in the full game. The demo tests call the button and
 * hub handlers directly and read back the state, the clock and the label text at once, while the
 * key tests go through real input and let frames pass. Game state, top panel and events are static
 * members, so a test moves the game by assigning them or raising an event, and later steps depend
 * on the state earlier ones left.
 */
#include <gtest/gtest.h>

#include "../ui/ScreenFlowFixture.h"
#include "engine/ui/Slider.h"
#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"
#include "game/devtools/FrameRateManager.h"
#include "game/devtools/GameDemo.h"
#include "game/devtools/TestManager.h"
#include "game/progression/MissionManager.h"
#include "engine/render/ParticleSystem.h"

#include <functional>

using namespace game;
using DC = DataController;

namespace {

// The demo harness on its own with the two hubs: a revive offer and a game over are what the
// screens would hear.
struct DemoScene {
    GameFixture f;
    GameDemo* demo = nullptr;
    DataController* data = nullptr;
    engine::ui::Text* count = nullptr;
    // How often a revive was offered and how often a game over was announced; a death should raise
    // one of the two, not both.
    int offers = 0, overs = 0;
    void Offer() { ++offers; }
    void Over() { ++overs; }

    DemoScene() {
        f.scene.Build([&] {
            engine::GameObject* m = f.scene.CreateObject("Managers");
            data = m->AddComponent<DataController>();
            m->AddComponent<GameMessager>();
            m->AddComponent<UIMessager>();
            engine::GameObject* d = f.scene.CreateObject("GameDemo");
            demo = d->AddComponent<GameDemo>();
            count = f.scene.CreateObject("ClickCountTxt", d)->AddComponent<engine::ui::Text>();
            demo->clickCountTxt = count;
        });
        // Listening starts before the first frame, so an event raised by mistake during that frame
        // would show up in the counts.
        GameMessager::TryToReviveEvent.Subscribe(this, &DemoScene::Offer);
        GameMessager::GameOverEvent.Subscribe(this, &DemoScene::Over);
        f.Frame();
    }
    // Calls the button's handler without pointer input or a frame in between, so the count, label
    // and state must be up to date when the handler returns.
    void Clicks(int n) {
        for (int i = 0; i < n; ++i) demo->OnGoBtnClick();
    }
};

TEST(DemoHarness, ClicksCountOnlyWhilePlayingAndTheFifthEndsTheDemoRunLikeADeath) {
    DemoScene s;
    for (DC::GameState state : {DC::GameState::Start, DC::GameState::Pause, DC::GameState::RevivingCd,
                                DC::GameState::GameOver}) {
        // Assigned directly, without the hub events that normally lead to these states, so the
        // click handler's own check of the state is what is tested.
        DC::gameState = state;
        s.Clicks(3);
        EXPECT_EQ(s.demo->ClickCount(), 0) << ToString(state);
    }
    // A continue makes the demo run Playing (nothing raises the start event).
    UIMessager::Instance()->OnGamePnlPauseToContinueClick();
    // One revive in hand makes the two deaths differ: the first spends it (1 to 0) and raises an
    // offer, the second finds none and raises a game over.
    s.data->restReviveTimes = 1;
    s.Clicks(4);
    EXPECT_EQ(s.count->text, "Click Count : 4");
    s.Clicks(1);
    EXPECT_EQ(s.count->text, "Click 5 times. You win!");
    EXPECT_EQ(DC::gameState.get(), DC::GameState::RevivingCd);
    EXPECT_EQ(s.data->restReviveTimes, 0);
    EXPECT_EQ(s.offers, 1);
    EXPECT_EQ(s.overs, 0);

    // Plays the part of a completed revive: the count returns to 0 and play resumes, so five more
    // clicks are needed for the second death.
    UIMessager::SucceedRevivingEvent.Raise();
    EXPECT_EQ(s.count->text, "Click Count : 0");
    EXPECT_EQ(DC::gameState.get(), DC::GameState::Playing);
    s.Clicks(5);
    EXPECT_EQ(DC::gameState.get(), DC::GameState::GameOver);
    EXPECT_EQ(s.overs, 1) << "no revive left: a game over";
    EXPECT_EQ(s.offers, 1);
}

TEST(DemoHarness, PauseStopsTimeContinueAndMenuRestoreItAndResubscribingCountsOnce) {
    DemoScene s;
    // The second pass starts from a demo that has already been switched off and on, so its
    // transitions run on renewed subscriptions.
    for (int pass = 0; pass < 2; ++pass) {
        UIMessager* hub = UIMessager::Instance();
        hub->OnGamePnlPauseBtnClick();
        EXPECT_EQ(DC::gameState.get(), DC::GameState::Pause);
        EXPECT_EQ(s.f.scene.time.timeScale, 0);
        hub->OnGamePnlPauseToContinueClick();
        EXPECT_EQ(DC::gameState.get(), DC::GameState::Playing);
        EXPECT_EQ(s.f.scene.time.timeScale, 1);
        hub->OnGamePnlPauseBtnClick();
        hub->OnGamePnlPauseToMenuBtnClick();
        EXPECT_EQ(DC::gameState.get(), DC::GameState::Start);
        EXPECT_EQ(s.f.scene.time.timeScale, 1);
        UIMessager::FailRevivingEvent.Raise();
        EXPECT_EQ(DC::gameState.get(), DC::GameState::GameOver);
        hub->OnGameOverPnlStartGameDirectlyClick();
        EXPECT_EQ(DC::gameState.get(), DC::GameState::Playing);
        // Off and on again: still one handler per event, so three clicks count three.
        s.demo->gameObject().SetActive(false);
        s.demo->gameObject().SetActive(true);
        s.Clicks(3);
        EXPECT_EQ(s.demo->ClickCount(), 3);
        // Puts the count back to 0, so the second pass doesn't begin with the 3 clicks of the
        // first.
        UIMessager::SucceedRevivingEvent.Raise();
    }
    // (The start event is also heard by the data controller.)
    EXPECT_EQ(UIMessager::StartGameEvent.ListenerCount(), 2u);
    // The clicks above bypass these events, so a subscription left behind on switching off would
    // not change their count; the number of listeners is what reveals it.
    for (engine::Event<>* e : {&UIMessager::PauseGameEvent, &UIMessager::PauseToContinueEvent,
                               &UIMessager::PauseToMenuEvent, &UIMessager::FailRevivingEvent,
                               &UIMessager::SucceedRevivingEvent, &UIMessager::GameOverToStartGameDirectlyEvent})
        EXPECT_EQ(e->ListenerCount(), 1u);
    EXPECT_EQ(UIMessager::EscClickEvent.ListenerCount(), 1u);
}

TEST(FrameRate, TheLabelHasTwoDecimalsWithGroupedThousands) {
    struct Case {
        float value;
        const char* text;
    };
    // The cases cover rounding up into a new whole number (59.999 gives 60.00), rounding down to
    // zero, one and two separators, and a minus sign that must not upset the grouping.
    for (const Case& c : {Case{59.999f, "60.00"}, Case{60.0f, "60.00"}, Case{1234.5f, "1,234.50"},
                          Case{1234567.0f, "1,234,567.00"}, Case{0.004f, "0.00"}, Case{-1500.25f, "-1,500.25"}})
        EXPECT_EQ(FrameRateManager::FormatN2(c.value), c.text) << c.value;
}

// The developer keys and labels in the whole game scene.
class Shortcuts : public game::testing::ScreenFlow {
protected:
    // Holds the key for one frame and lets the release have a frame of its own, so calling this
    // twice in a row makes two separate presses.
    void Key(engine::Key k) {
        f.scene.input.KeyPress(k);
        f.Frame();
        f.scene.input.KeyRelease(k);
        f.Frame();
    }
    // From the main menu: the settings' developer section opened and the settings closed again.
    void OpenDeveloperSection() {
        Tap("SettingBtn");
        f.Frame();
        Tap("DevToolsBtn");
        Tap("SettingCloseBtn");
        f.Frame();
    }
};

// A player's stray key does nothing; the developer's acts once the section has been opened.
TEST_F(Shortcuts, TheDeveloperKeysActOnlyOnceTheDeveloperSectionHasBeenOpened) {
    auto* burst = Find("CoinCollectingEffect")->GetComponent<engine::ParticleSystem>();
    MissionManager* missions = MissionManager::Instance();
    ASSERT_TRUE(burst && missions && !missions->effectCoins.empty());
    struct Case {
        engine::Key key;
        const char* what;
        std::function<bool()> acted;
    };
    // Order matters: E comes last because it ends the run the other keys are tried in. The
    // conditions read live state when called, not when the table is built.
    const std::vector<Case> cases = {
        {engine::Key::T, "T: the mission reward coins", [&] { return missions->effectCoins[0]->activeSelf(); }},
        {engine::Key::B, "B: the coin burst", [&] { return burst->particleCount() > 0; }},
        {engine::Key::P, "P: the freeze", [&] { return f.scene.time.timeScale == 0; }},
        {engine::Key::E, "E: the game over", [] { return DC::gameState == DC::GameState::GameOver; }},
    };
    StartRun();
    Seconds(1);
    for (const Case& c : cases) {
        Key(c.key);
        EXPECT_FALSE(c.acted()) << c.what;
    }
    // The first step back leaves the run for its start panel, the second reaches the main menu,
    // where the settings button is.
    Back();
    Back();
    ASSERT_TRUE(Shown("MainMenuPnl"));
    OpenDeveloperSection();
    StartRun();
    Seconds(1);
    for (const Case& c : cases) {
        Key(c.key);
        EXPECT_TRUE(c.acted()) << c.what;
        // A second press lets the clock run again, so E is tried here on an unfrozen run.
        if (c.key == engine::Key::P) Key(engine::Key::P);
    }
}

// E ends only a run: on any other screen it leaves the screen as it is.
TEST_F(Shortcuts, EOutsideARunDoesNothing) {
    OpenDeveloperSection();
    // Each screen is reached from the one before: the shop step first goes back from the start
    // panel, so the list can't be reordered freely.
    for (const char* screen : {"MainMenuPnl", "SubModeStartPnl", "CarShopPnl"}) {
        if (std::string(screen) == "SubModeStartPnl") Tap("CarVsCopsBtn");
        if (std::string(screen) == "CarShopPnl") {
            Back();
            Tap("ShopBtn");
        }
        Seconds(0.7f);
        ASSERT_TRUE(Shown(screen)) << screen;
        const DC::TopPanel top = DC::topPanel;
        Key(engine::Key::E);
        // Time for a game-over panel to appear if E had wrongly started one; checking straight
        // after the key could miss it.
        Seconds(0.7f);
        EXPECT_NE(DC::gameState.get(), DC::GameState::GameOver) << screen;
        EXPECT_FALSE(Shown("GameOverPnl")) << screen;
        EXPECT_TRUE(Shown(screen)) << screen;
        EXPECT_EQ(DC::topPanel.get(), top) << screen;
    }
}

// A freeze of P never outlives the run it froze: E ends the run into a working game-over
// panel, the back key leaves it for a start screen whose clock runs.
TEST_F(Shortcuts, AFrozenRunEndsOrIsLeftWithTheClockRunning) {
    OpenDeveloperSection();
    StartRun();
    Seconds(1);
    Key(engine::Key::P);
    ASSERT_EQ(f.scene.time.timeScale, 0);
    Key(engine::Key::E);
    Seconds(0.7f);
    EXPECT_EQ(f.scene.time.timeScale, 1);
    EXPECT_TRUE(Shown("GameOverPnl")) << "the game-over panel follows as after any game over";
    EXPECT_EQ(DC::topPanel.get(), DC::TopPanel::GameOver);

    Back();
    Seconds(0.5f);
    ASSERT_TRUE(Shown("SubModeStartPnl"));
    Tap("StartBtn");
    Seconds(1);
    Key(engine::Key::P);
    ASSERT_EQ(f.scene.time.timeScale, 0);
    Back();
    Seconds(0.5f);
    EXPECT_TRUE(Shown("SubModeStartPnl"));
    EXPECT_EQ(f.scene.time.timeScale, 1);
    // Shows that leaving the run also cleared the key's own idea of being paused: had it still
    // counted as frozen, this press would resume and leave the scale at 1.
    Key(engine::Key::P);
    EXPECT_EQ(f.scene.time.timeScale, 0) << "the next P freezes again";
}

TEST_F(Shortcuts, PPausesResumesAndPausesAgainAndTheOverlayKeepsMeasuring) {
    OpenDeveloperSection();
    auto* fps = Find("TestManager")->GetComponent<FrameRateManager>();
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(f.scene.time.targetFrameRate, 60);
    // Three presses, an odd number, leave the clock stopped, which the readout check below relies
    // on.
    for (float expected : {0.0f, 1.0f, 0.0f}) {
        Key(engine::Key::P);
        EXPECT_EQ(f.scene.time.timeScale, expected);
    }
    // Switched on while paused: the readout still follows the real frame rate.
    fps->SetEnabled(true);
    // Twenty frames of 1/60 s are a third of a second of real time, hence 60.00; scaled time
    // stands still here and would give no rate.
    f.Frames(20);
    EXPECT_EQ(fps->label, "60.00");
}

TEST_F(Shortcuts, EEndsTheRunAsAGameOverAndTheSettingsLabelsFollowTheirSliders) {
    OpenDeveloperSection();
    StartRun();
    Seconds(1);
    Key(engine::Key::E);
    EXPECT_EQ(DC::gameState.get(), DC::GameState::GameOver);
    Seconds(0.6f);
    EXPECT_TRUE(Shown("GameOverPnl"));

    TestManager* tm = TestManager::Instance();
    // The game-over panel is on top at this point, so the moved sliders must not reach their
    // labels yet.
    tm->playerSpeedSlider->SetValue(3);
    tm->coverAlphaSlider->SetValue(0.25f);
    f.Frame();
    EXPECT_NE(TextOf("playerSpeedSliderText"), "3") << "only while the settings are on top";
    // Naming the settings as top panel is enough, without opening them: one frame later both
    // labels show the values set earlier.
    DC::topPanel = DC::TopPanel::SettingPnl;
    f.Frame();
    EXPECT_EQ(TextOf("playerSpeedSliderText"), "3");
    EXPECT_EQ(TextOf("coverAlphaSliderText"), "0.25");
}

}  // namespace
