#include "game/ui/PausePnl.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/DisplayGroup.h"
#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"
#include "game/ui/PanelPop.h"

namespace game {

using DC = DataController;

void PausePnl::OnEnable() {
    BasePanel::OnEnable();
    GameMessager::GameOverEvent.Subscribe(this, &PausePnl::OnGameOver);
}

void PausePnl::OnDisable() {
    BasePanel::OnDisable();
    GameMessager::GameOverEvent.Unsubscribe(this, &PausePnl::OnGameOver);
}

void PausePnl::OnUpdate() {
    if (input().FocusLost()) OnPauseBtnClick();
}

bool PausePnl::IsShown() const {
    const auto* g = Group();
    return g && g->alpha > 0;
}

void PausePnl::OnPanelShowing() {
    Show();
    PopIn(card);
}

void PausePnl::OnPauseBtnClick() {
    if (IsShown() || !DC::IsRunInPlay()) return;
    OnPanelShowing();
    if (UIMessager* hub = UIMessager::Instance()) hub->OnGamePnlPauseBtnClick();
}

void PausePnl::OnContinueBtnClick() {
    if (!IsShown()) return;
    OnPanelClosing();
    if (UIMessager* hub = UIMessager::Instance()) hub->OnGamePnlPauseToContinueClick();
}

void PausePnl::OnMenuBtnClick() {
    if (!IsShown()) return;
    OnPanelClosing();
    if (UIMessager* hub = UIMessager::Instance()) {
        hub->OnGamePnlPauseToMenuBtnClick();
        // Leaving the run is the back key's way out of it: the mode's start screen, a fresh car,
        // the field cleared.
        hub->OnBackButtonClick();
    }
}

// The back key leaves the run by itself (every listener hears it with the top panel InGame);
// the pause only has to end with it.
void PausePnl::EscClickEvent() {
    if (!IsShown()) return;
    OnPanelClosing();
    if (UIMessager* hub = UIMessager::Instance()) hub->OnGamePnlPauseToMenuBtnClick();
}

void PausePnl::OnGameOver() {
    if (!IsShown()) return;
    OnPanelClosing();
    scene().time.timeScale = 1;
}

}  // namespace game
