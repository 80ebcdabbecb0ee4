#pragma once
#include <string>

namespace game {

// The host application layer, one method per Java method of the activity, same names. On the
// phone this is the Android activity; on the desktop the program supplies its own stand-in.
// The host answers a completed rewarded video by sending the message "Callback_RewardAd" to the
// scene object named "Nativebridge" on a frame of the main thread.
class AndroidHost {
public:
    virtual ~AndroidHost() = default;
    virtual void showBannerAd_QEV(bool show) = 0;
    virtual void showRectAd_QEV(bool show) = 0;
    virtual void showInterstitialAd_QEV() = 0;
    virtual void showRewardedVideoAd_QEV() = 0;
    virtual void showTips_QEV(const std::string& message) = 0;
    virtual bool isEnglish_QEV() = 0;
    virtual void postMessage_QEV(const std::string& eventName, const std::string& paramsJson) = 0;
    virtual void rateApp() = 0;
};

}  // namespace game
