#include "ScreenFlowFixture.h"
#include "engine/ui/Image.h"
#include "game/core/GameMessager.h"
#include "game/ui/RevivePnl.h"

namespace game::testing {
namespace {

using TP = DataController::TopPanel;
using GS = DataController::GameState;

class PauseOnFocusLoss : public ScreenFlow {
public:
    void LoseFocus() {
        f.scene.input.FocusChange(false);
        f.Frame();
    }
    void RegainFocus() {
        f.scene.input.FocusChange(true);
        f.Frame();
    }
    float TimeScale() const { return f.scene.time.timeScale; }
};

// The player goes to another window during a run: the run pauses as the pause button pauses it,
// and stays paused after the player comes back, until continue.
TEST_F(PauseOnFocusLoss, ARunInPlayPausesAndStaysPausedUntilContinue) {
    StartRun();
    Seconds(1);
    LoseFocus();
    EXPECT_TRUE(Shown("PausePnl"));
    EXPECT_EQ(DC::gameState.get(), GS::Pause);
    EXPECT_EQ(DC::topPanel.get(), TP::InGame);
    EXPECT_EQ(TimeScale(), 0);
    const auto gameTime = f.scene.time.time;
    LoseFocus();  // minimised as well: one pause
    RegainFocus();
    Seconds(2);
    EXPECT_TRUE(Shown("PausePnl"));
    EXPECT_EQ(f.scene.time.time, gameTime) << "the game stands still while the player is away";
    Tap("PauseContinueBtn");
    EXPECT_FALSE(Shown("PausePnl"));
    EXPECT_EQ(DC::gameState.get(), GS::Playing);
    EXPECT_EQ(TimeScale(), 1);
}

// Away from a run in play nothing pauses: menus, the start screen, the revive offer (whose
// countdown goes on) and the game over, during its wait and once shown.
TEST_F(PauseOnFocusLoss, NothingElsePauses) {
    auto expectNoPause = [&](const char* where) {
        const TP top = DC::topPanel.get();
        const GS state = DC::gameState.get();
        LoseFocus();
        RegainFocus();
        EXPECT_FALSE(Shown("PausePnl")) << where;
        EXPECT_EQ(TimeScale(), 1) << where;
        EXPECT_EQ(DC::topPanel.get(), top) << where;
        EXPECT_EQ(DC::gameState.get(), state) << where;
    };
    expectNoPause("main menu");
    Tap("CarVsCopsBtn");
    f.Frame();
    expectNoPause("start screen");
    Tap("StartBtn");
    f.Frame();

    GameMessager::Instance()->GameToUI_TryToRevive();
    const float fill = Find("RevivePnl")->GetComponent<RevivePnl>()->revivingCdImg->fillAmount();
    expectNoPause("revive offer");
    EXPECT_LT(Find("RevivePnl")->GetComponent<RevivePnl>()->revivingCdImg->fillAmount(), fill)
        << "the countdown goes on";
    Tap("ReviveVideoBtn");  // the test host never answers: the offer runs out
    Seconds(5.1f);
    ASSERT_EQ(DC::topPanel.get(), TP::GameOver);
    expectNoPause("game over");

    Back();
    f.Frame();
    Tap("StartBtn");
    f.Frame();
    GameMessager::Instance()->GameToUI_GameOverEvent();
    ASSERT_TRUE(DC::isGameOverButPnlNotShowing.get());
    expectNoPause("the wait before the game-over panel");
}

}  // namespace
}  // namespace game::testing
