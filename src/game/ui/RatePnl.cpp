/*
 * Shows the rating dialog and pauses a run in play beneath it through the UI hub. The pausedRun_
 * flag records that this panel raised the pause, so only then does closing continue the run or a
 * game over restore the clock.
 */
#include "game/ui/RatePnl.h"

#include "engine/core/Scene.h"
#include "engine/ui/DisplayGroup.h"
#include "game/core/DataController.h"
#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"
#include "game/ui/PanelPop.h"

namespace game {

void RatePnl::OnEnable() {
    BasePanel::OnEnable();
    GameMessager::GameOverEvent.Subscribe(this, &RatePnl::OnGameOver);
}

void RatePnl::OnDisable() {
    BasePanel::OnDisable();
    GameMessager::GameOverEvent.Unsubscribe(this, &RatePnl::OnGameOver);
}

bool RatePnl::IsShown() const {
    const auto* g = Group();
    return g && g->alpha > 0;
}

void RatePnl::OnPanelShowing() {
    // Showing the dialog again while it is visible must not raise a second pause.
    if (!IsShown() && DataController::IsRunInPlay())
        if (UIMessager* hub = UIMessager::Instance()) {
            hub->OnGamePnlPauseBtnClick();
            pausedRun_ = true;
        }
    Show();
    PopIn(card);
}

void RatePnl::OnPanelClosing() {
    Hide();
    if (!pausedRun_) return;
    // Cleared before the hub call, so a second close only hides.
    pausedRun_ = false;
    if (UIMessager* hub = UIMessager::Instance()) hub->OnGamePnlPauseToContinueClick();
}

void RatePnl::EscClickEvent() {
    if (IsShown()) OnPanelClosing();
}

void RatePnl::OnGameOver() {
    if (!pausedRun_) return;
    pausedRun_ = false;
    scene().time.timeScale = 1;
}

}  // namespace game
