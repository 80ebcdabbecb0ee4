#pragma once
#include "game/ui/BasePanel.h"

namespace game {

// The car shop. It lies over the screen it was opened from (the main menu or the game-over
// panel) with the carousel's camera on, and returns to that screen when it closes or on the
// back key.
class CarShopPnl : public BasePanel {
public:
    void EscClickEvent() override;
    void OnPanelShowing() override;
    void OnPanelClosing() override;
};

}  // namespace game
