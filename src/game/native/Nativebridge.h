#pragma once
#include <functional>
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/StaticRegistry.h"
#include "game/native/AndroidHost.h"
#include "game/native/EventParams.h"

namespace game {

// The one gateway to the host layer: ads, analytics, tips, the language query, the rating page.
// Off Android no host call is made; a rewarded video then completes at once (editor) or never (iOS).
class Nativebridge : public engine::Component {
public:
    enum class Platforms : int { EDITOR = 0, ANDROID = 1, IOS = 2 };
    using rewardCallback_Delegate = std::function<void(const std::string&)>;

    static constexpr int FULLSCREENAD_DURATION = 50;

    // The platform new bridges start with, and the host they bind to in Init; set by the program
    // before the scene is built.
    static inline engine::Static<Platforms> startPlatform{Platforms::ANDROID};
    static inline engine::Static<AndroidHost*> host{nullptr};

    Platforms platform = startPlatform;
    AndroidHost* currentActivity = nullptr;
    rewardCallback_Delegate rewardCallback;
    float _fullScreenAD_Duration = 0;
    int _lastFullScreenADPlayTime = 0;
    std::string nothing = "25";

    // The single bridge, made on first use on an object named "Nativebridge".
    static Nativebridge* Instance();

    void Init();
    void ShowBanner(bool show);
    void ShowRectAd(bool show);
    void ShowInterstitialAd();
    void ShowInterstitialInDuration();
    void ShowRewardedVideoAd();
    void Callback_RewardAd();
    void ShowTips(const std::string& msg);
    bool IsEnglish();
    void ReportAnalytics(const std::string& eventName, const EventParams& obj);
    void ReportAnalytics(const std::string& eventName, const EventParams_Two& obj);
    void ShowRateApp();

    bool OnMessage(std::string_view method, std::string_view argument) override;

private:
    AndroidHost* Activity() const { return platform == Platforms::ANDROID ? currentActivity : nullptr; }
    int NowWholeSeconds() const;

    static inline engine::Static<engine::Ref<Nativebridge>> nativebridge{};
    static inline std::mutex syncObject;
};

}  // namespace game
