#include "ScreenFlowFixture.h"
#include "game/core/GameMessager.h"

namespace game::testing {
namespace {

using TP = DataController::TopPanel;
using GS = DataController::GameState;

// The run ends (the car wrecked in the frame the pause came, or the developer key) while the
// pause dialog shows: the pause gives the clock back, or the game would stand still for good.
TEST_F(ScreenFlow, AGameOverUnderThePauseDialogClosesItAndTheClockRunsAgain) {
    StartRun();
    Seconds(1);
    Tap("PauseBtn");
    ASSERT_TRUE(Shown("PausePnl"));
    ASSERT_EQ(f.scene.time.timeScale, 0);

    GameMessager::Instance()->GameToUI_GameOverEvent();
    f.Frame();
    EXPECT_FALSE(Shown("PausePnl"));
    EXPECT_EQ(f.scene.time.timeScale, 1);
    EXPECT_EQ(DC::gameState.get(), GS::GameOver);
    const double before = f.scene.time.time;
    Seconds(1.5f);
    EXPECT_GT(f.scene.time.time, before + 1.4) << "the game is frozen";
    EXPECT_EQ(DC::topPanel.get(), TP::GameOver) << "the game-over panel follows its wait";
    EXPECT_TRUE(Shown("GameOverPnl"));
}

}  // namespace
}  // namespace game::testing
