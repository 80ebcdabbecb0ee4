#include "game/ui/SettingPnl.h"

#include "game/devtools/TestManager.h"
#include "game/ui/PanelAds.h"

namespace game {

using DC = DataController;

void SettingPnl::OnPanelShowing() {
    Show();
    SetTopPanelNextFrame(DC::TopPanel::SettingPnl);
    ads::Banner(true);
}

void SettingPnl::OnPanelClosing() {
    Hide();
    if (TestManager* tuning = TestManager::Instance()) tuning->OnSettingPnlClosing();
}

void SettingPnl::EscClickEvent() {
    if (DC::topPanel != DC::TopPanel::SettingPnl) return;
    OnPanelClosing();
    SetTopPanelNextFrame(DC::TopPanel::MainMenu);
}

}  // namespace game
