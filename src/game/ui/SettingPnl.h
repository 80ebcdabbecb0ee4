#pragma once
#include "game/ui/BasePanel.h"

namespace game {

// The settings panel; closing it applies the tuning controls that sit on it, folded or not.
class SettingPnl : public BasePanel {
public:
    void EscClickEvent() override;
    void OnPanelShowing() override;
    void OnPanelClosing() override;
};

}  // namespace game
