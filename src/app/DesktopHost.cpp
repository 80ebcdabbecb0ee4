#include "app/DesktopHost.h"

#include "app/HostLog.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace app {

namespace {
constexpr const char* kBridgeObject = "Nativebridge";
constexpr const char* kRewardMessage = "Callback_RewardAd";
}  // namespace

DesktopHost::DesktopHost(engine::Scene& scene, VideoBehaviour video, HostLog* log)
    : scene_(scene), video_(video), log_(log) {}

void DesktopHost::showBannerAd_QEV(bool show) {
    if (log_) log_->Record(scene_.time.frameCount, "showBannerAd_QEV", std::initializer_list<HostValue>{show});
}

void DesktopHost::showRectAd_QEV(bool show) {
    if (log_) log_->Record(scene_.time.frameCount, "showRectAd_QEV", std::initializer_list<HostValue>{show});
}

void DesktopHost::showInterstitialAd_QEV() {
    if (log_) log_->Record(scene_.time.frameCount, "showInterstitialAd_QEV");
}

void DesktopHost::showRewardedVideoAd_QEV() {
    if (log_) log_->Record(scene_.time.frameCount, "showRewardedVideoAd_QEV");
    if (video_.kind == VideoBehaviour::Kind::Never) return;
    // A new request replaces a video still playing, as the phone's ad layer does.
    videoStart_ = scene_.time.realtimeSinceStartup;
    videoFrame_ = scene_.time.frameCount;
}

void DesktopHost::showTips_QEV(const std::string& message) {
    if (log_) log_->Record(scene_.time.frameCount, "showTips_QEV", std::initializer_list<HostValue>{message});
}

bool DesktopHost::isEnglish_QEV() {
    if (log_) log_->Record(scene_.time.frameCount, "isEnglish_QEV");
    return scene_.app.systemLanguage == engine::SystemLanguage::English;
}

void DesktopHost::postMessage_QEV(const std::string& eventName, const std::string& paramsJson) {
    if (log_)
        log_->Record(scene_.time.frameCount, "postMessage_QEV", std::initializer_list<HostValue>{eventName, paramsJson});
}

void DesktopHost::rateApp() {
    if (log_) log_->Record(scene_.time.frameCount, "rateApp");
}

void DesktopHost::OnInput() {
    if (!videoStart_) return;
    bool done = false;
    if (video_.kind == VideoBehaviour::Kind::Complete) {
        done = scene_.time.frameCount > *videoFrame_;
    } else {
        if (scene_.input.KeyDown(engine::Key::Escape)) {
            engine::Log::Info("The rewarded video was left early");
            videoStart_.reset();
            return;
        }
        done = scene_.time.realtimeSinceStartup - *videoStart_ + 1e-6 >= video_.seconds;
    }
    if (!done) return;
    videoStart_.reset();
    videoFrame_.reset();
    scene_.SendMessage(kBridgeObject, kRewardMessage);
}

}  // namespace app
