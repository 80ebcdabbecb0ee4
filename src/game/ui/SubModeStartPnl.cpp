/*
 * Shows the start screen of a mode and puts the game in its Start state. Escape closes the screen
 * when it is on top and brings it back from a run or from game over.
 */
#include "game/ui/SubModeStartPnl.h"

#include "game/progression/MissionManager.h"
#include "game/ui/PanelAds.h"

namespace game {

using DC = DataController;

void SubModeStartPnl::OnPanelShowing() {
    Show();
    SetTopPanelNextFrame(DC::TopPanel::SubModeStart);
    if (MissionManager* missions = MissionManager::Instance()) missions->OnMissionShowing();
    DC::gameState = DC::GameState::Start;
    ads::Banner(true);
}

void SubModeStartPnl::EscClickEvent() {
    if (DC::topPanel == DC::TopPanel::SubModeStart)
        OnPanelClosing();
    else if (DC::topPanel == DC::TopPanel::InGame || DC::topPanel == DC::TopPanel::GameOver)
        OnPanelShowing();
}

}  // namespace game
