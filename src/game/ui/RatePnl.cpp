/*
 * Reads visibility from the group's alpha, so no separate flag has to be kept in step.
 */
#include "game/ui/RatePnl.h"

#include "engine/ui/DisplayGroup.h"
#include "game/ui/PanelPop.h"

namespace game {

bool RatePnl::IsShown() const {
    const auto* g = Group();
    return g && g->alpha > 0;
}

void RatePnl::OnPanelShowing() {
    Show();
    PopIn(card);
}

void RatePnl::EscClickEvent() {
    if (IsShown()) OnPanelClosing();
}

}  // namespace game
