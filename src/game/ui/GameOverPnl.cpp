/*
 * Two events lead to ShowThisPanel: a game over goes through OnPanelShowing and its delay, a
 * refused revive calls it directly. The flag isGameOverButPnlNotShowing is true only between the
 * two steps of the delayed route.
 */
#include "game/ui/GameOverPnl.h"

#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"
#include "game/ui/PanelAds.h"

namespace game {

using DC = DataController;

void GameOverPnl::OnEnable() {
    BasePanel::OnEnable();
    // OnPanelShowing is virtual, so the base pointer still reaches the override here. Unsubscribe
    // names the same base method.
    GameMessager::GameOverEvent.Subscribe<BasePanel>(this, &BasePanel::OnPanelShowing);
    UIMessager::FailRevivingEvent.Subscribe(this, &GameOverPnl::ShowThisPanel);
}

void GameOverPnl::OnDisable() {
    BasePanel::OnDisable();
    GameMessager::GameOverEvent.Unsubscribe<BasePanel>(this, &BasePanel::OnPanelShowing);
    UIMessager::FailRevivingEvent.Unsubscribe(this, &GameOverPnl::ShowThisPanel);
}

void GameOverPnl::OnPanelShowing() {
    DC::isGameOverButPnlNotShowing = true;
    Invoke(&GameOverPnl::ShowThisPanel, DC::gameOverSecondsAfterDying);
}

void GameOverPnl::ShowThisPanel() {
    DC::isGameOverButPnlNotShowing = false;
    Show();
    DC::topPanel = DC::TopPanel::GameOver;
    ads::Banner(true);
    ads::PacedInterstitial();
}

void GameOverPnl::EscClickEvent() {
    if (DC::topPanel == DC::TopPanel::GameOver) OnPanelClosing();
}

}  // namespace game
