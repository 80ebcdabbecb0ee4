#include "app/DesktopHost.h"

#include "app/HostLog.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/ui/LanguageManager.h"

namespace app {

namespace {
constexpr const char* kBridgeObject = "Nativebridge";
constexpr const char* kRewardMessage = "Callback_RewardAd";
}  // namespace

DesktopHost::DesktopHost(engine::Scene& scene, VideoBehaviour video, HostLog* log, bool headless)
    : scene_(scene), screens_(scene), headless_(headless), video_(video), log_(log) {
    // Both callbacks hold this, so the host must stay at one address for as long as its screens
    // can call back.
    screens_.onInterstitialClosed = [this] { CloseInterstitial(); };
    screens_.onVideoClosed = [this] {
        engine::Log::Info("The rewarded video was left early");
        EndVideo();
    };
}

void DesktopHost::HoldStill() {
    // Only the first ad saves the scale. With scale 1, an interstitial saves 1 and sets 0; a video
    // opened over it would otherwise save that 0 and leave the game frozen.
    if (!timeScaleBeforeAds_) timeScaleBeforeAds_ = scene_.time.timeScale;
    scene_.time.timeScale = 0;
}

void DesktopHost::ReleaseStill() {
    if (videoStart_ || interstitialFrame_) return;
    // A time scale someone else set during the ad is theirs to keep.
    if (timeScaleBeforeAds_ && scene_.time.timeScale == 0) scene_.time.timeScale = *timeScaleBeforeAds_;
    // Cleared even when nothing was restored, so the next ad saves the scale of its own moment.
    timeScaleBeforeAds_.reset();
}

// Shared by a finished and an abandoned video, so it sends no reward itself.
void DesktopHost::EndVideo() {
    videoStart_.reset();
    videoFrame_.reset();
    screens_.SetVideo(false);
    ReleaseStill();
}

void DesktopHost::CloseInterstitial() {
    interstitialFrame_.reset();
    screens_.SetInterstitial(false);
    ReleaseStill();
}

void DesktopHost::showBannerAd_QEV(bool show) {
    if (log_) log_->Record(scene_.time.frameCount, "showBannerAd_QEV", std::initializer_list<HostValue>{show});
    screens_.SetBanner(show);
}

void DesktopHost::showRectAd_QEV(bool show) {
    if (log_) log_->Record(scene_.time.frameCount, "showRectAd_QEV", std::initializer_list<HostValue>{show});
    screens_.SetRectAd(show);
}

void DesktopHost::showInterstitialAd_QEV() {
    if (log_) log_->Record(scene_.time.frameCount, "showInterstitialAd_QEV");
    interstitialFrame_ = scene_.time.frameCount;
    screens_.SetInterstitial(true);
    HoldStill();
}

void DesktopHost::showRewardedVideoAd_QEV() {
    if (log_) log_->Record(scene_.time.frameCount, "showRewardedVideoAd_QEV");
    // Leaves before HoldStill: a request that is never answered must not freeze the game.
    if (video_.kind == VideoBehaviour::Kind::Never) return;
    // A new request replaces a video still playing, as the phone's ad layer does.
    HoldStill();
    videoStart_ = scene_.time.realtimeSinceStartup;
    videoFrame_ = scene_.time.frameCount;
    screens_.SetVideo(true);
    screens_.SetVideoSecondsLeft(video_.seconds);
}

void DesktopHost::showTips_QEV(const std::string& message) {
    if (log_) log_->Record(scene_.time.frameCount, "showTips_QEV", std::initializer_list<HostValue>{message});
}

bool DesktopHost::isEnglish_QEV() {
    if (log_) log_->Record(scene_.time.frameCount, "isEnglish_QEV");
    // The screens' own rule, so the shop's labels are in the language of every other screen.
    return !game::LanguageManager::IsChinese(scene_.app.systemLanguage);
}

void DesktopHost::postMessage_QEV(const std::string& eventName, const std::string& paramsJson) {
    if (log_)
        log_->Record(scene_.time.frameCount, "postMessage_QEV", std::initializer_list<HostValue>{eventName, paramsJson});
}

void DesktopHost::rateApp() {
    if (log_) log_->Record(scene_.time.frameCount, "rateApp");
}

void DesktopHost::OnInput() {
    // The ad's own back key closes it: the game never sees it.
    if (interstitialFrame_ && scene_.input.KeyDown(engine::Key::Escape)) {
        scene_.input.ConsumeKeyDown(engine::Key::Escape);
        CloseInterstitial();
    }
    if (interstitialFrame_ && headless_ && scene_.time.frameCount > *interstitialFrame_) CloseInterstitial();
    if (!videoStart_) return;
    bool done = false;
    if (video_.kind == VideoBehaviour::Kind::Complete) {
        // An ad asked for in frame 40 is done in frame 41 at the earliest, never within its own
        // request.
        done = scene_.time.frameCount > *videoFrame_;
    } else {
        if (scene_.input.KeyDown(engine::Key::Escape)) {
            // The video's own back key: the game never sees it.
            scene_.input.ConsumeKeyDown(engine::Key::Escape);
            engine::Log::Info("The rewarded video was left early");
            EndVideo();
            return;
        }
        double elapsed = scene_.time.realtimeSinceStartup - *videoStart_;
        screens_.SetVideoSecondsLeft(video_.seconds - elapsed);
        // The small slack absorbs rounding: for a 5 second video, 4.9999995 elapsed counts as
        // finished.
        done = elapsed + 1e-6 >= video_.seconds;
    }
    if (!done) return;
    // The video ends before the message goes out, so a receiver that asks for another video at
    // once does not have its new state wiped here.
    EndVideo();
    scene_.SendMessage(kBridgeObject, kRewardMessage);
}

}  // namespace app
