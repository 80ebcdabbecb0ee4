/*
 * Forwards to the panel's virtual methods, ignoring a null panel.
 */
#include "game/ui/PanelManager.h"

#include "game/ui/BasePanel.h"

namespace game {

void PanelManager::OpenPanel(BasePanel* panel) {
    if (panel) panel->OnPanelShowing();
}

void PanelManager::ClosePanel(BasePanel* panel) {
    if (panel) panel->OnPanelClosing();
}

}  // namespace game
