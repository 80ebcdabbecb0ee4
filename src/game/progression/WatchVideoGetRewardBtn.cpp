/*
 * Handles a click that asks for a rewarded video and pays the coins when the bridge calls back.
 * The click reports the event for the shop or the end screen, installs the callback and then shows
 * the ad. FinishVideoGetCoin reports success, plays the sound and passes a valid amount to
 * GameMessager.
 */
#include "game/progression/WatchVideoGetRewardBtn.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/GameMessager.h"
#include "game/native/Nativebridge.h"
#include "game/ui/AudioController.h"

namespace game {

void WatchVideoGetRewardBtn::OnWatchVideoGetCoinBtnClick() {
    Nativebridge* bridge = Nativebridge::Instance();
    if (!bridge) return;
    if (gameState == State::Shop)
        bridge->ReportAnalytics("Video_Event", EventParams("shop", "shop_jiajinbi_video", "1"));
    else
        bridge->ReportAnalytics("Video_Event", EventParams("end", "end_addcoins_video", "1"));
    // Counts clicks, not finished videos.
    prefs().AddInt("GetCoinClickNum", 1);
    // The callback can run after this button is gone, so it tests the reference before using it.
    engine::Ref<WatchVideoGetRewardBtn> self(this);
    bridge->rewardCallback = [self](const std::string& coins) {
        if (self) self->FinishVideoGetCoin(coins);
    };
    bridge->ShowRewardedVideoAd();
}

void WatchVideoGetRewardBtn::FinishVideoGetCoin(const std::string& coinsNum) {
    Nativebridge* bridge = Nativebridge::Instance();
    if (bridge) {
        if (gameState == State::Shop)
            bridge->ReportAnalytics("Video_Event", EventParams("shop", "shop_jiajinbi_success", "0"));
        else
            bridge->ReportAnalytics("Video_Event", EventParams("end", "end_addcoins_success", "0"));
    }
    if (AudioController* audio = AudioController::Instance())
        audio->PlayEffectClip(AudioController::EffectType::AddCoinAfterVideo);

    // The reward text comes from outside the game: only a whole, non-negative decimal number pays.
    int coins = 0;
    const char* end = coinsNum.data() + coinsNum.size();
    auto [ptr, ec] = std::from_chars(coinsNum.data(), end, coins);
    // "30" pays 30. "30x" stops before the end, "-5" is negative, and an empty text or one too
    // large for an int sets ec, so none of these pays.
    if (ec != std::errc() || ptr != end || coinsNum.empty() || coins < 0) {
        engine::Log::Warning("Video reward is not a whole number: " + coinsNum);
        return;
    }
    if (GameMessager* hub = GameMessager::Instance()) hub->GameToUI_GetCoinEvent(coins);
}

}  // namespace game
