#pragma once
#include "engine/core/GameObject.h"
#include "game/ui/BasePanel.h"

namespace game {

// The rating prompt's dialog. The menu controller shows it (ShowRatePnl) and rates from it
// (OnRateBtnClick); its close button and the back key only hide it. It shows over whatever
// screen is up and leaves the top panel alone.
class RatePnl : public BasePanel {
public:
    engine::Ref<engine::GameObject> card;  // grows in as the panel shows

    void OnPanelShowing() override;
    void EscClickEvent() override;
    bool IsShown() const;
};

}  // namespace game
