#pragma once
#include "game/ui/BasePanel.h"

namespace game {

// The game-over panel: shown 0.5 s after a game over (the back key is dropped meanwhile), or at
// once after a refused revive.
class GameOverPnl : public BasePanel {
public:
    void OnEnable() override;
    void OnDisable() override;
    void EscClickEvent() override;
    void OnPanelShowing() override;
    void ShowThisPanel();
};

}  // namespace game
