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
    // The offer fades in from this alpha over this time, so the car's explosion still reads
    // through it in the first moment; the countdown and the buttons run from the first frame.
    static constexpr float fadeInStartAlpha = 0.1f;
    static constexpr float fadeInSeconds = 0.6f;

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
    void FadeIn();
};

}  // namespace game
