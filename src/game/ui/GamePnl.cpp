/*
 * Opens the HUD together with the steering wheel and without a banner, and closes it on two events
 * that end a run.
 */
#include "game/ui/GamePnl.h"

#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"
#include "game/player/SteeringWheel.h"
#include "game/ui/PanelAds.h"

namespace game {

using DC = DataController;

void GamePnl::OnEnable() {
    BasePanel::OnEnable();
    // Closing is not overridden here, so BasePanel's own version runs for both events.
    GameMessager::GameOverEvent.Subscribe<BasePanel>(this, &BasePanel::OnPanelClosing);
    UIMessager::FailRevivingEvent.Subscribe<BasePanel>(this, &BasePanel::OnPanelClosing);
}

void GamePnl::OnDisable() {
    BasePanel::OnDisable();
    GameMessager::GameOverEvent.Unsubscribe<BasePanel>(this, &BasePanel::OnPanelClosing);
    UIMessager::FailRevivingEvent.Unsubscribe<BasePanel>(this, &BasePanel::OnPanelClosing);
}

void GamePnl::OnPanelShowing() {
    Show();
    if (SteeringWheel* wheel = SteeringWheel::Instance()) wheel->OnGamePnlShowing();
    ads::Banner(false);
}

void GamePnl::EscClickEvent() {
    // The key is ignored while another panel is on top.
    if (DC::topPanel == DC::TopPanel::InGame) OnPanelClosing();
}

}  // namespace game
