#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/AppConfig.h"
#include "app/HostAdScreens.h"
#include "engine/core/SceneSystem.h"
#include "game/native/AndroidHost.h"

namespace engine { class Scene; }

namespace app {

class HostLog;

// The desktop's stand-in for the phone's host layer. Every call is written to the host log (when
// there is one) and shown on the host's own screens (HostAdScreens): a banner strip, a rectangle
// ad box, a full-screen interstitial the player closes with its button or Escape (headless runs
// close it on the next frame), and a rewarded video answered as --video says: complete (the
// reward arrives on the next frame), never, or a video of some seconds of real time that its close
// button or Escape leaves early, for nothing. Like the phone's ad layer it takes the back key and
// the taps while a full-screen ad shows, and like a phone under a full-screen ad the game stands
// still meanwhile (time scale 0, restored when the last one closes), so an offer's countdown
// cannot run out under the video it asked for. As a scene system it delivers the reward at the
// start of a frame, as the phone's main thread would.
class DesktopHost : public game::AndroidHost, public engine::SceneSystem {
public:
    DesktopHost(engine::Scene& scene, VideoBehaviour video, HostLog* log, bool headless = true);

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
    void EndVideo();
    void CloseInterstitial();
    // The game stands still from the first full-screen ad to the end of the last.
    void HoldStill();
    void ReleaseStill();

    engine::Scene& scene_;
    HostAdScreens screens_;
    bool headless_;
    std::optional<std::int64_t> interstitialFrame_;  // frame it opened, while open
    VideoBehaviour video_;
    HostLog* log_;
    std::optional<double> videoStart_;     // real time the video started
    std::optional<std::int64_t> videoFrame_;  // frame of the request
    std::optional<float> timeScaleBeforeAds_;
};

}  // namespace app
