/*
 * Tests the coin wallet: how the counter shows gains and spends, and how a watched video turns
 * into coins. The balance lives in the CoinsNum preference, and the counter's text only follows it
 * through events. Gains are raised on the game hub, spends through CostCoinEvent after the balance
 * is written, and video rewards arrive through the host's callback. The tests compare store and
 * text separately, because the text may lag behind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "game/progression/CoinsNumTxt.h"
#include "game/progression/ProgressionScene.h"
#include "game/progression/WatchVideoGetRewardBtn.h"

using namespace engine;
using namespace game;

namespace {

struct WalletScene : ProgressionScene {
    CoinsNumTxt* counter = nullptr;
    ui::Text* text = nullptr;
    WatchVideoGetRewardBtn* endBtn = nullptr;
    WatchVideoGetRewardBtn* shopBtn = nullptr;
    // The base scene is already running when the balance is set. The counter is added afterwards
    // in a second Build, so it starts from this balance without counting up to it.
    explicit WalletScene(int coins) {
        prefs.SetInt("CoinsNum", coins);
        scene.Build([&] {
            GameObject* o = Control(canvas, "CoinsNumTxt");
            text = o->AddComponent<ui::Text>();
            counter = o->AddComponent<CoinsNumTxt>();
            endBtn = Control(canvas, "GameOverVideoCoinBtn")->AddComponent<WatchVideoGetRewardBtn>();
            shopBtn = Control(canvas, "ShopVideoBtn")->AddComponent<WatchVideoGetRewardBtn>();
            // The other button keeps its default state and reports page "end". This one reports
            // page "shop".
            shopBtn->gameState = WatchVideoGetRewardBtn::State::Shop;
        });
        Frame();
    }
    // What the counter shows on each 0.05 s step until it settles.
    std::vector<int> CountUp() {
        // Read before any step, so the list starts with whatever the event itself has already
        // shown. Repeated values are dropped, and 40 steps are far more than the longest row
        // needs.
        std::vector<int> shown{std::stoi(text->text)};
        for (int i = 0; i < 40; ++i) {
            scene.Step(0.05f);
            if (std::stoi(text->text) != shown.back()) shown.push_back(std::stoi(text->text));
        }
        return shown;
    }
};

TEST(Wallet, CounterCountsGainsUpInShrinkingSteps) {
    struct Case {
        int start, gain;
        std::vector<int> shown;
    };
    // The expected steps equal three tenths of the remaining gain, rounded up. From 100 to 130: 9
    // of 30 gives 109, 7 of 21 gives 116, 5 of 14 gives 121. Rounding up keeps each step at 1 or
    // more, so the count reaches the balance, and a gain of 1 is shown at once.
    const Case cases[] = {
        {100, 30, {109, 116, 121, 124, 126, 128, 129, 130}},
        {0, 25, {8, 14, 18, 21, 23, 24, 25}},
        {7, 1, {8}},
    };
    for (const Case& c : cases) {
        WalletScene s(c.start);
        EXPECT_EQ(s.text->text, std::to_string(c.start));
        s.gameHub->GameToUI_GetCoinEvent(c.gain);
        EXPECT_EQ(s.CountUp(), c.shown) << c.start << " + " << c.gain;
    }
}

TEST(Wallet, SpendShowsTheBalanceAtOnceAndADisabledCounterHearsNothing) {
    WalletScene s(500);
    // Writing the store alone does not change the text. The event below makes the counter read it.
    s.prefs.SetInt("CoinsNum", 200);
    UIMessager::CostCoinEvent.Raise();
    EXPECT_EQ(s.text->text, "200");
    s.counter->SetEnabled(false);
    s.gameHub->GameToUI_GetCoinEvent(5);
    s.Frames(10);
    EXPECT_EQ(s.text->text, "200");
    s.counter->SetEnabled(true);
    s.gameHub->GameToUI_GetCoinEvent(1);
    s.Frames(10);
    // The 5 coins gained while the counter was off still reached the store, so the next gain shows
    // 200 + 5 + 1.
    EXPECT_EQ(s.text->text, "206");
}

TEST(Wallet, AWatchedVideoGrantsTwentyFiveCoinsAndLeavingEarlyGrantsNothing) {
    WalletScene s(10);
    s.endBtn->OnWatchVideoGetCoinBtnClick();
    EXPECT_EQ(s.host.messages.back(), R"(Video_Event {"page":"end","btn_name":"end_addcoins_video","btn_type":"1"})");
    // Counts presses, not rewards: it is 1 here with nothing paid, and 2 after the second press.
    EXPECT_EQ(s.prefs.GetInt("GetCoinClickNum"), 1);
    s.Frames(30);  // the player leaves the video: the host never calls back
    EXPECT_EQ(s.Coins(), 10);

    // Two presses before a reward: only the later button is paid, once.
    s.shopBtn->OnWatchVideoGetCoinBtnClick();
    s.CompleteVideo();
    // The first callback uses up the pending request, so the second finds none and the balance
    // stays at 10 + 25.
    s.CompleteVideo();
    EXPECT_EQ(s.Coins(), 35);
    EXPECT_EQ(s.prefs.GetInt("GetCoinClickNum"), 2);
    EXPECT_EQ(s.host.messages.back(),
              R"(Video_Event {"page":"shop","btn_name":"shop_jiajinbi_success","btn_type":"0"})");
    EXPECT_EQ(s.audio->Count(AudioAction::Play, "EffectAudioSource", "reward"), 1);
}

TEST(Wallet, ARewardTextThatIsNotAWholeNumberPaysNothing) {
    WalletScene s(10);
    LogCapture log;
    // Signs, leading spaces and trailing letters are all refused, so the text has to be digits
    // from start to end.
    for (const char* bad : {"", "25x", "abc", "-25", " 25"}) s.endBtn->FinishVideoGetCoin(bad);
    EXPECT_EQ(s.Coins(), 10);
    EXPECT_TRUE(log.Contains("Video reward is not a whole number: 25x"));
    s.endBtn->FinishVideoGetCoin("25");
    EXPECT_EQ(s.Coins(), 35);
}

}  // namespace
