/*
 * Shows a steering hint until the current mode has been started once. Each update reads that
 * mode's stored flag to switch the card, and the start event sets the flag.
 */
#include "game/ui/SteeringHint.h"

#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/core/DataController.h"
#include "game/core/UIMessager.h"
#include "game/ui/LanguageManager.h"

namespace game {

using DC = DataController;

std::string SteeringHint::DoneKey() {
    // Each key is tied to the mode, so starting LoopDrive leaves the other hint due.
    return DC::gameMode == DC::GameMode::LoopDrive ? "LoopDriveSteeringHintDone" : "CarVsCopsSteeringHintDone";
}

std::string SteeringHint::HintText() {
    const bool zh = LanguageManager::isChineseVersion;
    const bool loop = DC::gameMode == DC::GameMode::LoopDrive;
    std::string how;
    // Two-hand steering is tested first because its wording is the same in both modes; the wheel
    // line needs LoopDrive with another operate mode.
    if (DC::operateMode == DC::OperateMode::TwoHand)
        how = zh ? "按住屏幕左半边或右半边转弯" : "Hold the left or right half of the screen to turn";
    else if (loop)
        how = zh ? "拖动下方的方向盘转弯" : "Drag the wheel at the bottom round to turn";
    else
        how = zh ? "按住屏幕任意处拖动，车头跟着转" : "Touch anywhere and drag: the car heads that way";
    // A LoopDrive car left alone reaches the wall about a second after the start.
    if (loop) how += zh ? "\n马上转弯，墙就在前面！" : "\nSteer at once: the wall is close!";
    return how;
}

void SteeringHint::OnEnable() { UIMessager::StartSubGameEvent.Subscribe(this, &SteeringHint::MarkDone); }
void SteeringHint::OnDisable() { UIMessager::StartSubGameEvent.Unsubscribe(this, &SteeringHint::MarkDone); }

// The key follows gameMode at the moment of the event, so the mode must be set before the start is
// raised.
void SteeringHint::MarkDone() { prefs().SetInt(DoneKey(), 1); }

void SteeringHint::OnUpdate() {
    if (!card) return;
    const bool show = prefs().GetInt(DoneKey(), 0) == 0;
    if (card->activeSelf() != show) card->SetActive(show);
    if (show && hint) hint->text = HintText();
}

}  // namespace game
