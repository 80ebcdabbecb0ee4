/*
 * Shows the streak as check marks and turns one pointer release into the day's coins. ShowBonus
 * opens an offer; a release or the back key ends it through Leave, which goes on to the main menu.
 * Only the release sends the coin event, with the amount taken from the stored streak day.
 */
#include "game/progression/DailyBonus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/tween/Anim.h"
#include "engine/ui/DisplayGroup.h"
#include "game/core/DataController.h"
#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"
#include "game/progression/DailyBonusManager.h"
#include "game/ui/AudioController.h"
#include "game/ui/UIManager.h"

namespace game {

using DC = DataController;

void DailyBonus::ShowBonus(int consecutiveLogInDays) {
    offerOpen_ = true;
    // Days count from 1 and marks from 0: day 3 gives last = 2, so marks 0 to 2 light up and mark
    // 2 shakes. Day 0 gives -1, which clears them all.
    const int last = consecutiveLogInDays - 1;
    for (int i = 0; i < static_cast<int>(dailyBonusCheckMarkArray.size()); ++i)
        if (engine::GameObject* mark = dailyBonusCheckMarkArray[static_cast<std::size_t>(i)]) mark->SetActive(i <= last);
    if (last >= 0 && last < static_cast<int>(dailyBonusCheckMarkArray.size()))
        if (engine::GameObject* mark = dailyBonusCheckMarkArray[static_cast<std::size_t>(last)])
            engine::anim::ShakeLocalScale(mark->transform(), kShakeSeconds, 1.0f, 10, 90, true);
}

void DailyBonus::Leave() {
    offerOpen_ = false;
    OnPanelClosing();
    if (UIManager* ui = UIManager::Instance()) ui->ShowMainMenuPnl();
}

void DailyBonus::OnUpdate() {
    if (!offerOpen_ || !input().PointerUp() || DC::topPanel != DC::TopPanel::DailyBonus) return;
    // Leaving first clears offerOpen_, so the offer is already spent when the coins are announced.
    Leave();
    if (AudioController* audio = AudioController::Instance())
        audio->PlayEffectClip(AudioController::EffectType::AddCoinAfterVideo);
    const DailyBonusManager* bonus = DailyBonusManager::Instance();
    if (GameMessager* hub = GameMessager::Instance(); hub && bonus)
        hub->GameToUI_GetCoinEvent(bonus->GetCoinsNumAccordingConsecutiveDays());
}

void DailyBonus::EscClickEvent() {
    if (!offerOpen_ || DC::topPanel != DC::TopPanel::DailyBonus) return;
    Leave();
}

}  // namespace game
