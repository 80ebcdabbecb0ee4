/*
 * Opening the menu also resets the game state, and the back key acts by whichever panel is on top.
 */
#include "game/ui/MainMenuPnl.h"

#include "game/ui/UIManager.h"

namespace game {

using DC = DataController;

void MainMenuPnl::OnPanelShowing() {
    Show();
    SetTopPanelNextFrame(DC::TopPanel::MainMenu);
    // CarShopPnl reads this state on closing to find its way back to the menu.
    DC::gameState = DC::GameState::Start;
    if (UIManager* ui = UIManager::Instance()) ui->UpdateOperateMode();
}

void MainMenuPnl::EscClickEvent() {
    switch (DC::topPanel.get()) {
        case DC::TopPanel::SubModeStart:
        case DC::TopPanel::QuitPnl:
        case DC::TopPanel::SettingPnl:
        case DC::TopPanel::DailyBonus:
            // Back from a screen over the menu reopens the menu.
            OnPanelShowing();
            break;
        case DC::TopPanel::MainMenu:
            OnPanelClosing();
            break;
        default:
            break;
    }
}

}  // namespace game
