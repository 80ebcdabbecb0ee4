// The wallet at the edges of a whole number: the balance stops at the int limit instead of
// wrapping, and the counter still counts up to it and stops.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/core/DataController.h"
#include "game/progression/CoinsNumTxt.h"
#include "game/progression/MissionManager.h"
#include "game/progression/ProgressionScene.h"

using namespace engine;
using namespace game;

namespace {

TEST(WalletLimits, GainsStopAtTheLargestBalanceAndTheCounterReachesIt) {
    struct Case {
        int start, gain, balance;
    };
    const Case cases[] = {
        {INT_MAX - 10, 40, INT_MAX},
        {INT_MAX, 25, INT_MAX},
        {INT_MAX - 1, 1, INT_MAX},
        {INT_MAX - 1000, 600, INT_MAX - 400},
        {INT_MIN, 5, INT_MIN + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.gain));
        ProgressionScene s;
        s.prefs.SetInt("CoinsNum", c.start);
        ui::Text* text = nullptr;
        s.scene.Build([&] {
            GameObject* o = s.scene.CreateObject("CoinsNumTxt", s.canvas);
            text = o->AddComponent<ui::Text>();
            o->AddComponent<CoinsNumTxt>();
        });
        s.Frame();
        s.gameHub->GameToUI_GetCoinEvent(c.gain);
        EXPECT_EQ(s.prefs.GetInt("CoinsNum"), c.balance);
        long long last = std::stoll(text->text);
        for (int i = 0; i < 60; ++i) {
            s.scene.Step(0.05f);
            const long long shown = std::stoll(text->text);
            EXPECT_GE(shown, last) << "the counter only counts up";
            EXPECT_LE(shown, c.balance) << "never past the balance";
            last = shown;
        }
        EXPECT_EQ(text->text, std::to_string(c.balance));
    }
}

// Stored mission counters at the edges of an int (a tampered or very old file): progress stops at
// the limit, and a mission number at the bottom of the range still picks a row.
TEST(WalletLimits, MissionCountersStopAtTheIntLimits) {
    using MT = game::MissionManager::MissionType;
    game::DataController::gameMode = game::DataController::GameMode::CarVsCops;
    engine::MemoryPrefStore seed;
    {
        ProgressionScene first;
        seed = first.prefs;  // the first missions, created
    }
    seed.SetInt("challenge?tag=current", INT_MAX - 1);
    seed.SetInt("challenge?tag=max", INT_MAX);
    {
        ProgressionScene s(&seed);
        const int type = s.prefs.GetInt("challenge?tag=type");
        const MT kinds[] = {MT::DestroyOneCop, MT::SurviveOneSecond, MT::GetOneCoin, MT::GetOneScore, MT::ActivateOneCombo};
        for (MT kind : kinds) s.missions->UpdateMission(kind, 1000);
        EXPECT_EQ(s.prefs.GetInt("challenge?tag=current"), 0) << "completed at the limit and restarted, type " << type;
        EXPECT_EQ(s.prefs.GetInt("MissionNumber"), 2);
    }

    seed.SetInt("MissionNumber", INT_MIN);
    ProgressionScene low(&seed);
    low.missions->OnMissionShowing();
    EXPECT_FALSE(low.missionText->text.empty()) << "a mission row is shown";
}

}  // namespace
