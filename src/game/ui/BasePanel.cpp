/*
 * Ties a panel's back-key subscription to its enabled state and passes showing and closing on to
 * its display group.
 */
#include "game/ui/BasePanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/DisplayGroup.h"
#include "game/core/UIMessager.h"

namespace game {

void BasePanel::OnEnable() { UIMessager::EscClickEvent.Subscribe(this, &BasePanel::EscClickEvent); }
void BasePanel::OnDisable() { UIMessager::EscClickEvent.Unsubscribe(this, &BasePanel::EscClickEvent); }

void BasePanel::OnPanelShowing() { Show(); }
void BasePanel::OnPanelClosing() { Hide(); }

engine::Routine BasePanel::DelayChangeTopPanel(DataController::TopPanel newPanel) {
    // The wait lets listeners handling the current back-key press still read the old top panel.
    co_await engine::NextFrame{};
    DataController::topPanel = newPanel;
}

// Looked up at each call; a panel without a group ignores Show and Hide.
engine::ui::DisplayGroup* BasePanel::Group() const { return GetComponent<engine::ui::DisplayGroup>(); }

void BasePanel::Show() {
    if (auto* g = Group()) g->Show();
}
void BasePanel::Hide() {
    if (auto* g = Group()) g->Hide();
}

}  // namespace game
