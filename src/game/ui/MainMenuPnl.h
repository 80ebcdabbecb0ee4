#pragma once
#include "game/ui/BasePanel.h"

namespace game {

// The main menu: the two modes, the operate mode, the shop and the settings.
class MainMenuPnl : public BasePanel {
public:
    void OnEnable() override { BasePanel::OnEnable(); }
    void OnDisable() override { BasePanel::OnDisable(); }
    void EscClickEvent() override;
    void OnPanelShowing() override;
};

}  // namespace game
