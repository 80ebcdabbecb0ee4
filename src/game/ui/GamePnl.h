#pragma once
#include "game/ui/BasePanel.h"

namespace game {

// The in-game HUD panel. It closes at game over and at a refused revive.
class GamePnl : public BasePanel {
public:
    void OnEnable() override;
    void OnDisable() override;
    void EscClickEvent() override;
    void OnPanelShowing() override;
};

}  // namespace game
