#include "ScreenFlowFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/GameMessager.h"
#include "game/ui/GamePnlScoreTxt.h"
#include "game/ui/UIManager.h"

namespace game::testing {
namespace {

using Strings = std::vector<std::string>;

class Hud : public ScreenFlow {
public:
    UIManager* ui = nullptr;
    void SetUp() override {
        ScreenFlow::SetUp();
        ui = UIManager::Instance();
        StartRun();
    }
    // The score text after each 0.05 s step of the count.
    Strings CountUp(int steps) {
        Strings seen;
        for (int i = 0; i < steps; ++i) {
            seen.push_back(TextOf("GameScoreTxt"));
            f.Frames(3);
        }
        return seen;
    }
};

TEST_F(Hud, ScoreCountsUpByHalvingTheGap) {
    EXPECT_EQ(TextOf("GameScoreTxt"), "0");
    GameMessager::Instance()->GameToUI_GetScoreEvent(100);
    EXPECT_EQ(DataController::Instance()->GamePnlScore(), 100);
    EXPECT_EQ(CountUp(8), (Strings{"50", "75", "88", "94", "97", "99", "100", "100"}));
    // A gain of 1 shows after one step; the count never goes down.
    GameMessager::Instance()->GameToUI_GetScoreEvent(1);
    EXPECT_EQ(TextOf("GameScoreTxt"), "101");
    EXPECT_EQ(GamePnlScoreTxt::NextCountStep(7, 7), 7);
    EXPECT_EQ(GamePnlScoreTxt::NextCountStep(-3, 0), -1);
    EXPECT_EQ(GamePnlScoreTxt::NextCountStep(2147483000, 2147483647), 2147483324);
}

TEST_F(Hud, ANewRunShowsZeroAgain) {
    GameMessager::Instance()->GameToUI_GetScoreEvent(7);
    f.Frames(20);
    Back();
    f.Frame();
    Tap("StartBtn");
    EXPECT_EQ(TextOf("GameScoreTxt"), "0");
    EXPECT_EQ(DataController::Instance()->GamePnlScore(), 0);
    GameMessager::Instance()->GameToUI_GetScoreEvent(2);
    EXPECT_EQ(TextOf("GameScoreTxt"), "1");
}

TEST_F(Hud, GameOverTextsShowTheRunAndTheBestOfTheMode) {
    // LoopDrive's best score is not seeded at first start: -1 until one is stored.
    Back();
    f.Frame();
    Back();
    f.Frame();
    Tap("LoopDriveBtn");
    f.Frame();
    f.prefs.SetInt("BestScore", 500);
    Tap("StartBtn");
    GameMessager::Instance()->GameToUI_GameOverEvent();
    EXPECT_EQ(TextOf("BestScoreTxt"), "-1");
    EXPECT_EQ(TextOf("GameOverScoreTxt"), "0");
    Seconds(0.6f);
    Back();
    f.Frame();
    Back();
    f.Frame();
    Tap("CarVsCopsBtn");
    f.Frame();
    Tap("StartBtn");
    GameMessager::Instance()->GameToUI_GetScoreEvent(640);
    GameMessager::Instance()->GameToUI_GameOverEvent();
    EXPECT_EQ(TextOf("BestScoreTxt"), "640");  // beaten during the run
    EXPECT_EQ(TextOf("GameOverScoreTxt"), "640");
}

TEST_F(Hud, HealthAndComboTexts) {
    ui->ShowCurrentHealth(3);
    EXPECT_EQ(TextOf("CurrentHealthTxt"), "x3");
    ui->ShowCurrentHealth(0);
    EXPECT_EQ(TextOf("CurrentHealthTxt"), "x0");

    engine::GameObject* addScore = Find("AddScoreTxt");
    const engine::Vec3 rest = addScore->transform().localPosition();
    ui->ShowComboAndAddScoreEffect(4, 5);
    EXPECT_TRUE(Find("ComboImg")->activeInHierarchy());
    EXPECT_EQ(TextOf("ComboTxt"), "X4");
    EXPECT_EQ(TextOf("AddScoreTxt"), "+20");
    EXPECT_TRUE(addScore->activeInHierarchy());
    EXPECT_EQ(ui->comboTxt->color, engine::Color(1, 0.9215686f, 0.0156863f, 1));
    f.Frames(6);  // 0.1 s: the badge text is growing, the +N rising
    EXPECT_GT(ui->comboTxt->transform().localScale().x, 1.2f);
    EXPECT_GT(addScore->transform().localPosition().y, rest.y + 10);
    f.Frames(7);  // past 0.2 s: the badge snaps back
    EXPECT_EQ(ui->comboTxt->color, engine::Color::White());
    EXPECT_EQ(ui->comboTxt->transform().localScale(), engine::Vec3(1, 1, 1));
    // A second rise while the first runs: the first completion hides the text and puts it back.
    ui->ShowAddScoreEffect(3);
    f.Frames(18);  // 0.52 s after the first
    EXPECT_FALSE(addScore->activeSelf());
    EXPECT_TRUE(ui->addScoreTween.Running());  // the later rise runs on
    ui->HideCombo();
    EXPECT_FALSE(Find("ComboImg")->activeInHierarchy());
}

TEST_F(Hud, CoinRiseEndsAtRest) {
    engine::GameObject* addCoin = Find("AddCoinTxt");
    const engine::Vec3 rest = addCoin->transform().localPosition();
    ui->ShowAddCoinEffect(25);
    EXPECT_EQ(TextOf("AddCoinTxt"), "+25");
    f.Frames(15);
    EXPECT_NEAR(addCoin->transform().localPosition().y, rest.y + 30, 2.0f);  // eased out: 3/4 at half time
    f.Frames(16);
    EXPECT_FALSE(addCoin->activeSelf());
    EXPECT_EQ(addCoin->transform().localPosition(), rest);
}

TEST_F(Hud, FeverTintFlashesUntilHidden) {
    engine::ui::Image* splash = ui->feverScreenSplash;
    ui->ShowFeverScreenSplash();
    ui->ShowFeverScreenSplash();  // twice: two loops on the same image
    EXPECT_TRUE(splash->gameObject().activeSelf());
    f.Frames(31);
    EXPECT_NEAR(ui->fakePostEffect->color.a, 0.6f, 0.01f);
    EXPECT_GT(splash->color.r, 0.9f);  // red after 0.5 s
    f.Frames(30);
    EXPECT_GT(splash->color.b, 0.9f);  // then blue
    f.Frames(60);
    EXPECT_GT(splash->color.r, 0.9f);  // back and forth
    ui->HideFeverScreenSplash();
    EXPECT_FALSE(splash->gameObject().activeSelf());
    const engine::Color frozen = splash->color;
    f.Frames(40);
    EXPECT_EQ(splash->color, frozen);  // every loop on it stopped
    EXPECT_NEAR(ui->fakePostEffect->color.a, 1.0f, 0.01f);
}

// The menu controller's own steps.
TEST_F(ScreenFlow, OperateModeButtonsMarkTheStoredChoice) {
    auto alpha = [&](const char* n) { return Find(n)->GetComponent<engine::ui::DisplayGroup>()->alpha; };
    // Fresh install: nothing stored, one hand marked.
    EXPECT_FALSE(f.prefs.HasKey("OperateMode"));
    EXPECT_FLOAT_EQ(alpha("OneHandBtn"), 1);
    EXPECT_FLOAT_EQ(alpha("TwoHandBtn"), 0.4f);
    Tap("TwoHandBtn");
    EXPECT_EQ(f.prefs.GetString("OperateMode"), "TwoHand");
    EXPECT_EQ(DC::operateMode.get(), DC::OperateMode::TwoHand);
    EXPECT_FLOAT_EQ(alpha("OneHandBtn"), 0.4f);
    EXPECT_FLOAT_EQ(alpha("TwoHandBtn"), 1);
    UIManager::Instance()->SetOperateMode("Feet");
    EXPECT_EQ(f.prefs.GetString("OperateMode"), "TwoHand");
    EXPECT_FLOAT_EQ(alpha("TwoHandBtn"), 1);
    Tap("OneHandBtn");
    EXPECT_EQ(f.prefs.GetString("OperateMode"), "OneHand");
    EXPECT_EQ(DC::operateMode.get(), DC::OperateMode::OneHand);
    EXPECT_FLOAT_EQ(alpha("OneHandBtn"), 1);
}

TEST_F(ScreenFlow, StartingARunCountsItAndLeavesTheGameStateAtStart) {
    EXPECT_EQ(f.prefs.GetInt("UsingSkinIndex"), 1);
    Tap("LoopDriveBtn");
    EXPECT_EQ(DC::gameMode.get(), DC::GameMode::LoopDrive);
    f.Frame();
    host.Take();
    Tap("StartBtn");
    EXPECT_EQ(f.prefs.GetInt("kaiju"), 1);
    EXPECT_EQ(DC::topPanel.get(), DC::TopPanel::InGame);
    EXPECT_EQ(DC::gameState.get(), DC::GameState::Start);
    EXPECT_TRUE(Find("Health")->activeSelf());
    EXPECT_TRUE(Find("Score")->activeSelf());
    Strings calls = host.Take();
    ASSERT_FALSE(calls.empty());
    // OperateMode never stored: an empty button name.
    EXPECT_EQ(calls[0], R"(Button_Event {"page":"changemode","btn_name":"","btn_type":"0"})");
    Back();  // a run abandoned at once still counted
    f.Frame();
    Tap("StartBtn");
    EXPECT_EQ(f.prefs.GetInt("kaiju"), 2);
    // An unknown mode text keeps the mode.
    UIManager::Instance()->OnGoToSubModeBtnClick("Boat");
    EXPECT_EQ(DC::gameMode.get(), DC::GameMode::LoopDrive);
}

}  // namespace
}  // namespace game::testing
