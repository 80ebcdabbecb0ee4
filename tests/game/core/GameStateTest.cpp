/*
 * Exercises the game's state rules through three components on one object: DataController holds
 * scores, clock and mode, while GameMessager and UIMessager raise events and move the state along.
 * Results are read from three places: the preference store, DataController's static members and a
 * Listener that counts callbacks. The tests construct the fixture first, then assign the statics
 * they need, and finally call a hub method or step a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "game/core/DataController.h"
#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"

using namespace engine;
using namespace game;
using DC = DataController;

namespace {

// The store is declared before the scene that keeps a pointer to it, so it is destroyed after the
// scene. The three component pointers are borrowed from the "Managers" object.
struct Fixture {
    MemoryPrefStore prefs;
    Scene scene;
    DataController* data = nullptr;
    GameMessager* gameHub = nullptr;
    UIMessager* uiHub = nullptr;
    explicit Fixture(bool seedBefore = false) {
        // Has to be stored before Build creates DataController, so that the start-up seeding finds
        // the key already present.
        if (seedBefore) prefs.SetInt("CoinsNum", 77);
        scene.SetPrefs(&prefs);
        scene.Build([&] {
            GameObject* m = scene.CreateObject("Managers");
            data = m->AddComponent<DataController>();
            gameHub = m->AddComponent<GameMessager>();
            uiHub = m->AddComponent<UIMessager>();
        });
    }
    void Frame(float dt = 1.0f / 60) { scene.Step(dt); }
};

TEST(GameState, FirstStartSeedsKeysAndASecondStartKeepsThem) {
    Fixture f;
    // No frame is stepped before these checks, so seeding must be finished when Build returns.
    // HasKey is tested as well because a value of 0 alone would not prove that the key was
    // written.
    const std::pair<const char*, int> seeded[] = {{"CoinsNum", 0},         {"SoundState", 1},        {"MusicState", 1},
                                                  {"SkinBtnLockState", 1}, {"SelectedSkinIndex", 0}, {"BestScore", 0}};
    for (const auto& [key, value] : seeded) {
        EXPECT_TRUE(f.prefs.HasKey(key)) << key;
        EXPECT_EQ(f.prefs.GetInt(key), value) << key;
    }
    EXPECT_FALSE(f.prefs.HasKey("LoopDriveBestScore"));
    Fixture again(true);
    EXPECT_EQ(again.prefs.GetInt("CoinsNum"), 77);
}

TEST(GameState, StaticsStartAtTheirZeroMembers) {
    Fixture f;
    EXPECT_EQ(DC::topPanel, DC::TopPanel::DailyBonus);
    EXPECT_EQ(DC::gameState, DC::GameState::Start);
    EXPECT_EQ(DC::gameMode, DC::GameMode::CarVsCops);
    EXPECT_EQ(DC::operateMode, DC::OperateMode::OneHand);
    EXPECT_FALSE(DC::isGameOverButPnlNotShowing);
    EXPECT_EQ(f.data->skinPriceArray[8], 900);
    EXPECT_EQ(f.data->skinPriceArray[31], 0);
    // The revive count is read only after one frame, whereas the values above must hold straight
    // after construction.
    f.Frame();
    EXPECT_EQ(f.data->restReviveTimes, 1);
}

TEST(GameState, BestScoreRisesPerModeOnlyWhenBeaten) {
    Fixture f;
    f.data->SetGamePnlScore(5);
    EXPECT_EQ(f.prefs.GetInt("BestScore"), 5);
    f.data->SetGamePnlScore(3);
    EXPECT_EQ(f.prefs.GetInt("BestScore"), 5);
    // The mode selects which key receives the best score, so from here on "BestScore" must stay at
    // 5.
    DC::gameMode = DC::GameMode::LoopDrive;
    f.data->SetGamePnlScore(0);
    EXPECT_FALSE(f.prefs.HasKey("LoopDriveBestScore")) << "a score of 0 does not beat an absent best";
    f.data->SetGamePnlScore(1);
    EXPECT_EQ(f.prefs.GetInt("LoopDriveBestScore"), 1);
    EXPECT_EQ(f.prefs.GetInt("BestScore"), 5);
    f.data->ResetGameData();
    EXPECT_EQ(f.data->GamePnlScore(), 0);
    EXPECT_EQ(f.prefs.GetInt("LoopDriveBestScore"), 1);
}

TEST(GameState, ClockRunsOnlyInGameAndRestartsWithANewRun) {
    Fixture f;
    // This frame passes outside InGame and must add nothing. Later the two quarter seconds give
    // 0.5, the Revive frame adds 0, and the next InGame frame brings 0.75.
    f.Frame(0.5f);
    EXPECT_FLOAT_EQ(f.data->GetInGameTime(), 0);
    DC::topPanel = DC::TopPanel::InGame;
    f.Frame(0.25f);
    f.Frame(0.25f);
    DC::topPanel = DC::TopPanel::Revive;
    f.Frame(0.25f);
    EXPECT_FLOAT_EQ(f.data->GetInGameTime(), 0.5f);
    DC::topPanel = DC::TopPanel::InGame;
    f.Frame(0.25f);
    EXPECT_FLOAT_EQ(f.data->GetInGameTime(), 0.75f);
    f.data->ResetGameData();
    EXPECT_FLOAT_EQ(f.data->GetInGameTime(), 0);
}

// Counts callbacks and records what they saw. coinsSeen starts at -1 to stand apart from a stored
// balance, and prefs must be set before Coin runs, since Coin reads the store during the event.
struct Listener {
    int gameOvers = 0, revives = 0, coinsSeen = -1, lastGain = 0, escapes = 0;
    PrefStore* prefs = nullptr;
    void GameOver() { ++gameOvers; }
    void Revive() { ++revives; }
    void Coin(int n) {
        lastGain = n;
        coinsSeen = prefs->GetInt("CoinsNum");
    }
    void Esc() { ++escapes; }
};

TEST(GameState, HubRaisesChangeStateAsPromised) {
    Fixture f;
    Listener l{};
    l.prefs = &f.prefs;
    // Starting from InGame makes an unwanted switch to Revive visible. The same call is made
    // twice, and only the subscription in between lets it change the state.
    DC::topPanel = DC::TopPanel::InGame;
    f.gameHub->GameToUI_TryToRevive();
    EXPECT_EQ(DC::topPanel, DC::TopPanel::InGame) << "without a revive panel nothing changes";
    EXPECT_EQ(DC::gameState, DC::GameState::Start);

    GameMessager::TryToReviveEvent.Subscribe(&l, &Listener::Revive);
    f.gameHub->GameToUI_TryToRevive();
    EXPECT_EQ(l.revives, 1);
    EXPECT_EQ(DC::topPanel, DC::TopPanel::Revive);
    EXPECT_EQ(DC::gameState, DC::GameState::RevivingCd);

    GameMessager::GameOverEvent.Subscribe(&l, &Listener::GameOver);
    f.gameHub->GameToUI_GameOverEvent();
    EXPECT_EQ(DC::gameState, DC::GameState::GameOver);
    EXPECT_EQ(l.gameOvers, 1);

    f.gameHub->GameToUI_GetCoinEvent(30);
    EXPECT_EQ(f.prefs.GetInt("CoinsNum"), 30) << "stored even with no listener";
    GameMessager::GetCoinEvent.Subscribe(&l, &Listener::Coin);
    // 30 + 2 = 32: the listener reads the store inside the callback, so seeing 32 proves the
    // balance was written before the event was raised.
    f.gameHub->GameToUI_GetCoinEvent(2);
    EXPECT_EQ(l.lastGain, 2);
    EXPECT_EQ(l.coinsSeen, 32) << "listeners find the new balance stored";
}

TEST(GameState, BackKeyIsDroppedWhileTheGameOverPanelIsPending) {
    Fixture f;
    Listener l{};
    UIMessager::EscClickEvent.Subscribe(&l, &Listener::Esc);
    // Press and release each get their own frame, so the next call counts as a new press.
    auto press = [&] {
        f.scene.input.KeyPress(Key::Escape);
        f.Frame();
        f.scene.input.KeyRelease(Key::Escape);
        f.Frame();
    };
    press();
    EXPECT_EQ(l.escapes, 1);
    DC::isGameOverButPnlNotShowing = true;
    press();
    DC::isGameOverButPnlNotShowing = false;
    // With the flag cleared, this extra frame would let a held-back press come through. The press
    // after it shows that the listener still responds.
    f.Frame();
    EXPECT_EQ(l.escapes, 1) << "a dropped press is lost, not queued";
    press();
    EXPECT_EQ(l.escapes, 2);
}

TEST(GameState, RefusedReviveEndsTheRunWithoutTheGameOverEvent) {
    Fixture f;
    Listener l{};
    GameMessager::GameOverEvent.Subscribe(&l, &Listener::GameOver);
    UIMessager::FailRevivingEvent.Subscribe(&l, &Listener::Revive);
    // Sets up the revive countdown by hand, without raising its event. The refusal must then reach
    // GameOver in both state and panel while gameOvers stays 0.
    DC::gameState = DC::GameState::RevivingCd;
    DC::topPanel = DC::TopPanel::Revive;
    f.uiHub->OnRevivePnlXBtnClick();
    EXPECT_EQ(l.revives, 1);
    EXPECT_EQ(l.gameOvers, 0);
    EXPECT_EQ(DC::gameState, DC::GameState::GameOver);
    EXPECT_EQ(DC::topPanel, DC::TopPanel::GameOver);
}

}  // namespace
