#pragma once
#include "game/ui/BasePanel.h"

namespace game {

// The start screen of the chosen mode, with its mission.
class SubModeStartPnl : public BasePanel {
public:
    void EscClickEvent() override;
    void OnPanelShowing() override;
};

}  // namespace game
