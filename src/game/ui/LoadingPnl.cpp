/*
 * Shows the cover on creation and lifts it through a zero-delay Invoke.
 */
#include "game/ui/LoadingPnl.h"

#include "engine/core/GameObject.h"
#include "engine/ui/DisplayGroup.h"
#include "game/ui/PanelAds.h"

namespace game {

void LoadingPnl::OnCreate() {
    if (auto* g = GetComponent<engine::ui::DisplayGroup>()) g->Show();
}

void LoadingPnl::OnStart() { Invoke(&LoadingPnl::HideLoadingPnlDelay, 0.0f); }

void LoadingPnl::HideLoadingPnlDelay() {
    if (auto* g = GetComponent<engine::ui::DisplayGroup>()) g->Hide();
    ads::Banner(true);
    // Raised last, so listeners run with the cover already hidden.
    FinishLoadingEvent.Raise();
}

}  // namespace game
