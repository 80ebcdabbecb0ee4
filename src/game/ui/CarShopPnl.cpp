/*
 * Ties the shop camera and the banner to the panel's visibility, and chooses the next top panel
 * from gameState, which the shop leaves unchanged.
 */
#include "game/ui/CarShopPnl.h"

#include "game/ui/PanelAds.h"
#include "game/ui/UIManager.h"

namespace game {

using DC = DataController;

void CarShopPnl::OnPanelShowing() {
    Show();
    SetTopPanelNextFrame(DC::TopPanel::ShopPnl);
    if (UIManager* ui = UIManager::Instance()) ui->ShowCarsShopCamera();
    ads::Banner(false);
}

void CarShopPnl::OnPanelClosing() {
    Hide();
    if (UIManager* ui = UIManager::Instance()) ui->HideCarsShopCamera();
    // In any other game state the top panel keeps its value.
    if (DC::gameState == DC::GameState::Start)
        SetTopPanelNextFrame(DC::TopPanel::MainMenu);
    else if (DC::gameState == DC::GameState::GameOver)
        SetTopPanelNextFrame(DC::TopPanel::GameOver);
}

void CarShopPnl::EscClickEvent() {
    if (DC::topPanel == DC::TopPanel::ShopPnl) OnPanelClosing();
}

}  // namespace game
