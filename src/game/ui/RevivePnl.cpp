/*
 * Runs the revive offer: it opens on TryToReviveEvent, counts down in OnUpdate and closes when the
 * revive succeeds or fails. Opening resets the countdown and delays the X button. When time runs
 * out, OnUpdate makes the same hub call as the X button's name suggests, and the closing comes
 * back as an event.
 */
#include "game/ui/RevivePnl.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Anim.h"
#include "engine/ui/Button.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"
#include "game/player/SteeringWheel.h"
#include "game/ui/PanelAds.h"

namespace game {

using DC = DataController;

void RevivePnl::OnEnable() {
    BasePanel::OnEnable();
    GameMessager::TryToReviveEvent.Subscribe<BasePanel>(this, &BasePanel::OnPanelShowing);
    UIMessager::SucceedRevivingEvent.Subscribe<BasePanel>(this, &BasePanel::OnPanelClosing);
    UIMessager::FailRevivingEvent.Subscribe<BasePanel>(this, &BasePanel::OnPanelClosing);
}

void RevivePnl::OnDisable() {
    BasePanel::OnDisable();
    GameMessager::TryToReviveEvent.Unsubscribe<BasePanel>(this, &BasePanel::OnPanelShowing);
    UIMessager::SucceedRevivingEvent.Unsubscribe<BasePanel>(this, &BasePanel::OnPanelClosing);
    UIMessager::FailRevivingEvent.Unsubscribe<BasePanel>(this, &BasePanel::OnPanelClosing);
}

// Clears what an earlier offer left behind: a full ring, zero elapsed time and a hidden X.
void RevivePnl::ResetRevivePnlState() {
    if (revivingCdImg) revivingCdImg->SetFillAmount(1);
    timeSinceRevive = 0;
    if (XBtn) XBtn->gameObject().SetActive(false);
}

void RevivePnl::ShowXBtn() {
    if (XBtn) XBtn->gameObject().SetActive(true);
}

void RevivePnl::SetWheelAlphaInLoopOneHand(float alpha) {
    // Other modes keep their wheel as it is, both on opening and on closing.
    if (DC::gameMode != DC::GameMode::LoopDrive || DC::operateMode != DC::OperateMode::OneHand) return;
    if (SteeringWheel* wheel = SteeringWheel::Instance()) wheel->SetWheelGroupAlpha(alpha);
}

void RevivePnl::FadeIn() {
    engine::ui::DisplayGroup* group = Group();
    if (!group) return;
    engine::anim::StopAllOn(static_cast<const engine::Object*>(group));
    // The alpha is set before the animation starts, because its getter reads the group's current
    // alpha as the starting point.
    group->alpha = fadeInStartAlpha;
    engine::Ref<engine::ui::DisplayGroup> ref(group);
    engine::anim::Animate<float>(
        static_cast<const engine::Object*>(group), [ref] { return ref ? ref->alpha : 1.0f; },
        [ref](const float& a) {
            if (ref) ref->alpha = a;
        },
        1.0f, fadeInSeconds);
}

void RevivePnl::OnPanelShowing() {
    Show();
    // Comes after Show so that the fade's starting alpha is the one that stays.
    FadeIn();
    ResetRevivePnlState();
    SetWheelAlphaInLoopOneHand(0);
    // A previous offer's pending X must not appear early in this one.
    CancelInvoke(&RevivePnl::ShowXBtn);
    Invoke(&RevivePnl::ShowXBtn, xBtnDelay);
    ads::Banner(false);
}

void RevivePnl::OnPanelClosing() {
    // A fade still running must not bring a closed offer back.
    if (engine::ui::DisplayGroup* group = Group()) engine::anim::StopAllOn(static_cast<const engine::Object*>(group));
    // The wheel is brought back right after hiding, undoing the alpha 0 set on opening.
    Hide();
    SetWheelAlphaInLoopOneHand(1);
}

void RevivePnl::OnUpdate() {
    // Time counts only in the RevivingCd state, so leaving that state freezes the countdown.
    if (DC::gameState != DC::GameState::RevivingCd) return;
    if (timeSinceRevive < DC::totalReviveCdTime) {
        timeSinceRevive += time().deltaTime;
        // The ring shows the share of time left: with a total of 5 seconds and 2 elapsed, (5 - 2)
        // / 5 = 0.6.
        if (revivingCdImg) revivingCdImg->SetFillAmount((DC::totalReviveCdTime - timeSinceRevive) / DC::totalReviveCdTime);
    } else if (UIMessager* hub = UIMessager::Instance()) {
        // Reached on the first frame after the elapsed time meets the total, and again on later
        // frames until the state leaves RevivingCd.
        hub->OnRevivePnlXBtnClick();
    }
}

}  // namespace game
