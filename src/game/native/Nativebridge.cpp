/*
 * Forwards game requests to the host activity and brings its reward message back to the waiting
 * callback. Instance creates the bridge object on first use, and Init picks the activity by
 * platform. Requests are dropped when Activity() gives null. Interstitials and rewarded videos
 * share one last-played time, which spaces out the timed interstitials.
 */
#include "game/native/Nativebridge.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {

Nativebridge* Nativebridge::Instance() {
    if (Nativebridge* b = nativebridge.get().get()) return b;
    // The second look under the lock stops two threads that both found nothing from creating two
    // bridges.
    std::lock_guard<std::mutex> lock(syncObject);
    if (Nativebridge* b = nativebridge.get().get()) return b;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    // The host addresses its reward message to this object name, so the two must stay the same.
    engine::GameObject* o = scene->CreateObject("Nativebridge");
    Nativebridge* b = o->AddComponent<Nativebridge>();
    nativebridge = engine::Ref<Nativebridge>(b);
    return b;
}

void Nativebridge::Init() {
    if (platform != Platforms::ANDROID) {
        engine::Log::Info(platform == Platforms::IOS ? "IOS not support" : "*********Editor*********");
        return;
    }
    currentActivity = host;
}

void Nativebridge::ShowBanner(bool show) {
    if (AndroidHost* a = Activity()) a->showBannerAd_QEV(show);
}

void Nativebridge::ShowRectAd(bool show) {
    if (AndroidHost* a = Activity()) a->showRectAd_QEV(show);
}

void Nativebridge::ShowInterstitialAd() {
    if (AndroidHost* a = Activity()) a->showInterstitialAd_QEV();
}

int Nativebridge::NowWholeSeconds() const { return static_cast<int>(time().realtimeSinceStartup); }

void Nativebridge::ShowInterstitialInDuration() {
    _fullScreenAD_Duration = static_cast<float>(time().realtimeSinceStartup) - static_cast<float>(_lastFullScreenADPlayTime);
    if (_fullScreenAD_Duration >= static_cast<float>(FULLSCREENAD_DURATION)) {
        // Stored in whole seconds: a call at 90.8 s stores 90, so the next gap measures up to a
        // second long. The time moves on even if no activity takes the request.
        _lastFullScreenADPlayTime = NowWholeSeconds();
        ShowInterstitialAd();
    }
}

void Nativebridge::ShowRewardedVideoAd() {
    switch (platform) {
        case Platforms::IOS: return;
        // The editor has no video to wait for, so the reward is granted at once, inside this call.
        case Platforms::EDITOR: Callback_RewardAd(); return;
        case Platforms::ANDROID:
            if (AndroidHost* a = Activity()) a->showRewardedVideoAd_QEV();
            return;
    }
}

void Nativebridge::Callback_RewardAd() {
    // A finished rewarded video also restarts the wait for the next timed interstitial.
    _lastFullScreenADPlayTime = NowWholeSeconds();
    // Cleared before the call, so a handler that asks for another video keeps its new callback.
    rewardCallback_Delegate callback = std::move(rewardCallback);
    // Moving from the member need not leave it empty, and a leftover callback could pay out twice.
    rewardCallback = nullptr;
    if (callback) callback(nothing);
}

void Nativebridge::ShowTips(const std::string& msg) {
    if (AndroidHost* a = Activity()) a->showTips_QEV(msg);
}

bool Nativebridge::IsEnglish() {
    AndroidHost* a = Activity();
    return a ? a->isEnglish_QEV() : false;
}

void Nativebridge::ReportAnalytics(const std::string& eventName, const EventParams& obj) {
    if (AndroidHost* a = Activity()) a->postMessage_QEV(eventName, obj.ToJson());
}

void Nativebridge::ReportAnalytics(const std::string& eventName, const EventParams_Two& obj) {
    if (AndroidHost* a = Activity()) a->postMessage_QEV(eventName, obj.ToJson());
}

void Nativebridge::ShowRateApp() {
    if (AndroidHost* a = Activity()) a->rateApp();
}

// True means the message was handled; its argument is ignored.
bool Nativebridge::OnMessage(std::string_view method, std::string_view) {
    if (method != "Callback_RewardAd") return false;
    Callback_RewardAd();
    return true;
}

}  // namespace game
