#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/AppConfig.h"
#include "engine/core/SceneSystem.h"
#include "game/native/AndroidHost.h"

namespace engine { class Scene; }

namespace app {

class HostLog;

// The desktop's stand-in for the phone's host layer. Every call is written to the host log (when
// there is one); a rewarded video is answered as --video says: complete (the reward arrives on
// the next frame), never, or a video of some seconds of real time that Escape leaves early.
// As a scene system it delivers the reward at the start of a frame, as the phone's main thread
// would.
class DesktopHost : public game::AndroidHost, public engine::SceneSystem {
public:
    DesktopHost(engine::Scene& scene, VideoBehaviour video, HostLog* log);

    void showBannerAd_QEV(bool show) override;
    void showRectAd_QEV(bool show) override;
    void showInterstitialAd_QEV() override;
    void showRewardedVideoAd_QEV() override;
    void showTips_QEV(const std::string& message) override;
    bool isEnglish_QEV() override;
    void postMessage_QEV(const std::string& eventName, const std::string& paramsJson) override;
    void rateApp() override;

    void OnInput() override;
    bool VideoPlaying() const { return videoStart_.has_value(); }

private:
    engine::Scene& scene_;
    VideoBehaviour video_;
    HostLog* log_;
    std::optional<double> videoStart_;     // real time the video started
    std::optional<std::int64_t> videoFrame_;  // frame of the request
};

}  // namespace app
