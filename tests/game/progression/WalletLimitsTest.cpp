// The wallet at the edges of a whole number: the balance stops at the int limit instead of
// wrapping, and the counter still counts up to it and stops.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/progression/CoinsNumTxt.h"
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

}  // namespace
