#pragma once
#include "game/ui/BasePanel.h"

namespace game {

// The quit confirmation, with a rectangle ad while it is shown.
class QuitPnl : public BasePanel {
public:
    void EscClickEvent() override;
    void OnPanelShowing() override;
    void OnPanelClosing() override;
    void QuitGame();
};

}  // namespace game
