#include "game/ui/SettingPnl.h"

#include "engine/core/GameObject.h"
#include "game/devtools/TestManager.h"
#include "game/ui/PanelAds.h"
#include "game/ui/SettingPnlDevFold.h"

namespace game {

using DC = DataController;

void SettingPnl::OnPanelShowing() {
    Show();
    // Players always find the developer section folded, and a script's first press unfolds it.
    if (auto* fold = GetComponent<SettingPnlDevFold>()) fold->SetUnfolded(false);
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
