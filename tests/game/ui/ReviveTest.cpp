#include "ScreenFlowFixture.h"
#include "engine/ui/Image.h"
#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"
#include "game/ui/RevivePnl.h"

namespace game::testing {
namespace {

using Strings = std::vector<std::string>;
using TP = DataController::TopPanel;
using GS = DataController::GameState;

class Revive : public ScreenFlow {
public:
    RevivePnl* panel = nullptr;
    void SetUp() override {
        ScreenFlow::SetUp();
        panel = Find("RevivePnl")->GetComponent<RevivePnl>();
        Seconds(2.1f);  // past the menu controller's first banner
        StartRun();
        f.Frame();
    }
    void Offer() {
        host.Take();
        GameMessager::Instance()->GameToUI_TryToRevive();
    }
    float Fill() const { return panel->revivingCdImg->fillAmount(); }
    bool XShown() const { return Find("XBtn")->activeInHierarchy(); }
};

TEST_F(Revive, DoingNothingShowsXAfterTwoSecondsAndRefusesAtFive) {
    Offer();
    EXPECT_EQ(DC::topPanel.get(), TP::Revive);
    EXPECT_EQ(DC::gameState.get(), GS::RevivingCd);
    EXPECT_EQ(host.Take(), Strings{"banner off"});
    EXPECT_FALSE(XShown());
    Seconds(1.95f);
    EXPECT_FALSE(XShown());
    Seconds(0.1f);
    EXPECT_TRUE(XShown());
    EXPECT_NEAR(Fill(), 3.0f / 5, 0.02f);
    Back();  // no panel answers the key during the offer
    EXPECT_EQ(DC::topPanel.get(), TP::Revive);
    EXPECT_TRUE(Shown("RevivePnl"));
    Seconds(2.9f);  // 4.98 s
    EXPECT_TRUE(Shown("RevivePnl"));
    EXPECT_EQ(DC::gameState.get(), GS::RevivingCd);
    Seconds(0.05f);
    // Refused: the game-over panel at once, no wait, no game-over event.
    EXPECT_EQ(ShownPanels(), Strings{"GameOverPnl"});
    EXPECT_EQ(DC::topPanel.get(), TP::GameOver);
    EXPECT_EQ(DC::gameState.get(), GS::GameOver);
    EXPECT_FALSE(DC::isGameOverButPnlNotShowing.get());
    EXPECT_LE(Fill(), 0.0f);
    EXPECT_EQ(host.Take(), Strings{"banner on"});  // the interstitial is paced out this early
}

TEST_F(Revive, PressingXRefusesInTheSameFrame) {
    Offer();
    Seconds(2.1f);
    Tap("XBtn");
    EXPECT_EQ(ShownPanels(), Strings{"GameOverPnl"});
    EXPECT_EQ(DC::topPanel.get(), TP::GameOver);
    EXPECT_EQ(TextOf("GameOverScoreTxt"), "0");
}

TEST_F(Revive, CompletedVideoResumesTheRunWithTheBackButton) {
    Find("BackButton")->SetActive(false);  // the car's death hides it
    Offer();
    Seconds(1);
    host.Take();
    Tap("ReviveVideoBtn");
    Strings calls = host.Take();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], R"(Video_Event {"page":"fuhuo","btn_name":"fuhuo_video","btn_type":"1"})");
    EXPECT_EQ(calls[1], "video");
    // The host reports the watched video.
    f.scene.SendMessage("Nativebridge", "Callback_RewardAd", "");
    EXPECT_EQ(host.Take(), Strings{R"(Video_Event {"page":"fuhuo","btn_name":"fuhuo_success","btn_type":"0"})"});
    EXPECT_EQ(DC::gameState.get(), GS::Playing);
    EXPECT_EQ(DC::topPanel.get(), TP::InGame);
    EXPECT_EQ(ShownPanels(), Strings{"GamePnl"});
    EXPECT_TRUE(Find("BackButton")->activeInHierarchy());
    Seconds(5);  // the countdown is over for good
    EXPECT_EQ(DC::topPanel.get(), TP::InGame);
}

TEST_F(Revive, RewardArrivingAfterTheRefusalIsIgnored) {
    Offer();
    Tap("ReviveVideoBtn");
    Seconds(5.1f);  // the video is still playing when the countdown refuses
    ASSERT_EQ(DC::topPanel.get(), TP::GameOver);
    host.Take();
    f.scene.SendMessage("Nativebridge", "Callback_RewardAd", "");
    EXPECT_EQ(DC::gameState.get(), GS::GameOver);
    EXPECT_EQ(DC::topPanel.get(), TP::GameOver);
    EXPECT_EQ(ShownPanels(), Strings{"GameOverPnl"});
    EXPECT_EQ(host.Take(), Strings{});
}

TEST_F(Revive, EveryOfferStartsFull) {
    Offer();
    Seconds(1.5f);
    Tap("ReviveVideoBtn");
    f.scene.SendMessage("Nativebridge", "Callback_RewardAd", "");
    // A second offer 0.6 s later: the first offer's pending X must not show early.
    Seconds(0.6f);
    Offer();
    EXPECT_FLOAT_EQ(Fill(), 1);
    EXPECT_FLOAT_EQ(panel->timeSinceRevive, 0);
    EXPECT_FALSE(XShown());
    Seconds(1.9f);
    EXPECT_FALSE(XShown());
    Seconds(0.15f);
    EXPECT_TRUE(XShown());
}

}  // namespace
}  // namespace game::testing
