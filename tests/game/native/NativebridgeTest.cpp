/*
 * Drives Nativebridge against an AndroidHost that writes down what it is asked to do, then
 * compares those records, in order and as exact strings, with what the platform under test should
 * cause. The fixture gives the class its static host and start platform before asking for the
 * instance, so each test begins with its own values. Time passes through scene steps of 0.1 s,
 * which lets the tests place a call just before or just after a pacing limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/native/Nativebridge.h"

using namespace engine;
using namespace game;

namespace {

// The overrides append one string per request, so a single vector shows the count, order and
// arguments. isEnglish_QEV() is the exception: it answers without leaving a record.
class RecordingHost : public AndroidHost {
public:
    std::vector<std::string> calls;
    bool english = true;
    void showBannerAd_QEV(bool show) override { calls.push_back(std::string("banner ") + (show ? "on" : "off")); }
    void showRectAd_QEV(bool show) override { calls.push_back(std::string("rect ") + (show ? "on" : "off")); }
    void showInterstitialAd_QEV() override { calls.push_back("interstitial"); }
    void showRewardedVideoAd_QEV() override { calls.push_back("video"); }
    void showTips_QEV(const std::string& m) override { calls.push_back("tips " + m); }
    bool isEnglish_QEV() override { return english; }
    void postMessage_QEV(const std::string& e, const std::string& p) override { calls.push_back(e + " " + p); }
    void rateApp() override { calls.push_back("rate"); }
};

struct Fixture {
    // The host is declared before the scene and so is destroyed after it; the static pointer to it
    // stays valid while the scene is torn down.
    RecordingHost host;
    Scene scene;
    Nativebridge* bridge = nullptr;
    explicit Fixture(Nativebridge::Platforms platform = Nativebridge::Platforms::ANDROID) {
        Nativebridge::host = &host;
        Nativebridge::startPlatform = platform;
        bridge = Nativebridge::Instance();
        bridge->Init();
    }
    void AdvanceRealTime(double seconds) {
        // The small tolerance absorbs rounding in the repeated addition. Ten additions of 0.1 give
        // slightly less than 1.0, so without it AdvanceRealTime(1) would take an eleventh step.
        for (double t = 0; t < seconds - 1e-9; t += 0.1) scene.Step(0.1f);
    }
};

TEST(Nativebridge, InstanceIsOneObjectNamedNativebridge) {
    Fixture f;
    EXPECT_EQ(Nativebridge::Instance(), f.bridge);
    EXPECT_EQ(f.bridge->gameObject().name, "Nativebridge");
    EXPECT_EQ(f.bridge->platform, Nativebridge::Platforms::ANDROID);
}

TEST(Nativebridge, AnalyticsAreCompactOrderedAndEscaped) {
    Fixture f;
    f.bridge->ReportAnalytics("Button_Event", EventParams("menu", "menu_gameMode", "0"));
    f.bridge->ReportAnalytics("Button_Event", EventParams_Two("game", "game_rate", "2", "1"));
    f.bridge->ReportAnalytics("Video_Event", EventParams("a\"b", "c\\d", "\n"));
    ASSERT_EQ(f.host.calls.size(), 3u);
    EXPECT_EQ(f.host.calls[0], R"(Button_Event {"page":"menu","btn_name":"menu_gameMode","btn_type":"0"})");
    EXPECT_EQ(f.host.calls[1], R"(Button_Event {"page":"game","btn_name":"game_rate","RateNo":"2","btn_type":"1"})");
    // In the raw string \n is a backslash and an n, while the input was a real newline, so this
    // checks that the payload is escaped.
    EXPECT_EQ(f.host.calls[2], R"(Video_Event {"page":"a\"b","btn_name":"c\\d","btn_type":"\n"})");
}

TEST(Nativebridge, InterstitialPacingCountsFromTheLastWholeSecond) {
    Fixture f;
    f.AdvanceRealTime(49.9);
    f.bridge->ShowInterstitialInDuration();
    EXPECT_TRUE(f.host.calls.empty());
    f.AdvanceRealTime(0.2);  // 50.1 s
    f.bridge->ShowInterstitialInDuration();
    EXPECT_EQ(f.host.calls, (std::vector<std::string>{"interstitial"}));
    // The ad ran at about 50.1 s but the whole second is stored. The next one is therefore allowed
    // at about 100.1 s and still refused at 99.9 s.
    EXPECT_EQ(f.bridge->_lastFullScreenADPlayTime, 50);
    f.AdvanceRealTime(49.8);  // 99.9 s: 49.9 since the stored 50
    f.bridge->ShowInterstitialInDuration();
    EXPECT_EQ(f.host.calls.size(), 1u);
    f.AdvanceRealTime(0.2);
    f.bridge->ShowInterstitialInDuration();
    EXPECT_EQ(f.host.calls.size(), 2u);
}

TEST(Nativebridge, CompletedVideoRestartsPacingAndRunsOnlyTheLatestCallbackOnce) {
    Fixture f;
    std::vector<std::string> ran;
    f.bridge->rewardCallback = [&](const std::string& s) { ran.push_back("first " + s); };
    f.bridge->ShowRewardedVideoAd();
    f.bridge->rewardCallback = [&](const std::string& s) { ran.push_back("second " + s); };
    f.bridge->ShowRewardedVideoAd();
    f.AdvanceRealTime(55);
    // The first completion arrives by object and method name, the second by a direct call. One
    // entry in ran shows that the first call used the callback up.
    EXPECT_TRUE(f.scene.SendMessage("Nativebridge", "Callback_RewardAd"));
    f.bridge->Callback_RewardAd();
    EXPECT_EQ(ran, (std::vector<std::string>{"second 25"}));
    f.AdvanceRealTime(10);
    f.bridge->ShowInterstitialInDuration();
    EXPECT_EQ(f.host.calls, (std::vector<std::string>{"video", "video"})) << "a video 10 s ago suppresses it";
}

TEST(Nativebridge, OffAndroidNoHostCallsAndVideosFollowThePlatform) {
    {
        // Each fixture lives in its own block because both write the same static host and
        // platform.
        Fixture editor(Nativebridge::Platforms::EDITOR);
        bool ran = false;
        editor.bridge->rewardCallback = [&](const std::string&) { ran = true; };
        editor.bridge->ShowRewardedVideoAd();
        EXPECT_TRUE(ran) << "the editor completes the video inside the call";
        editor.bridge->ShowBanner(true);
        // The host would answer true here, so false shows that it was not asked.
        EXPECT_FALSE(editor.bridge->IsEnglish());
        EXPECT_TRUE(editor.host.calls.empty());
    }
    {
        Fixture ios(Nativebridge::Platforms::IOS);
        bool ran = false;
        ios.bridge->rewardCallback = [&](const std::string&) { ran = true; };
        ios.bridge->ShowRewardedVideoAd();
        ios.AdvanceRealTime(1);
        EXPECT_FALSE(ran);
        EXPECT_TRUE(ios.host.calls.empty());
    }
}

}  // namespace
