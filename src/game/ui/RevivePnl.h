#pragma once
#include "engine/core/Object.h"
#include "game/ui/BasePanel.h"

namespace engine::ui {
class Image;
class Button;
}

namespace game {

// The revive offer: a five-second countdown ring, a watch-video button and a refuse button that
// appears after two seconds. The countdown running out refuses the offer.
class RevivePnl : public BasePanel {
public:
    static constexpr float xBtnDelay = 2.0f;

    engine::Ref<engine::ui::Image> revivingCdImg;
    engine::Ref<engine::ui::Button> XBtn;
    float timeSinceRevive = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnPanelShowing() override;
    void OnPanelClosing() override;
    void OnUpdate() override;
    void ResetRevivePnlState();
    void ShowXBtn();

private:
    void SetWheelAlphaInLoopOneHand(float alpha);
};

}  // namespace game
