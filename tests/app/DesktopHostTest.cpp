#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/DesktopHost.h"
#include "app/HostLog.h"
#include "app/SceneSetup.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/content/GameScene.h"
#include "game/core/DataController.h"
#include "game/core/GameMessager.h"
#include "game/native/Nativebridge.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/RevivePnl.h"
#include "game/ui/UIManager.h"

using app::VideoBehaviour;
using game::Nativebridge;

namespace {

// A scene whose bridge talks to the desktop host, and a reward handler that counts its calls.
struct HostFixture {
    // The order of these members matters: hostLog writes to log, and the host in the scene uses
    // hostLog. Members are destroyed in reverse, so the scene goes first.
    std::ostringstream log;
    app::HostLog hostLog{std::make_unique<app::LineOutput>(log)};
    engine::Scene scene;
    app::DesktopHost* host = nullptr;
    Nativebridge* bridge = nullptr;
    int rewards = 0;

    explicit HostFixture(VideoBehaviour video) {
        host = &scene.AddSystem<app::DesktopHost>(scene, video, &hostLog);
        // Set before Init, so that whatever the bridge calls from then on reaches this fixture's
        // host.
        Nativebridge::host = host;
        bridge = Nativebridge::Instance();
        bridge->Init();
    }
    void RequestVideo() {
        // Only the text "25" counts, so a reward with another text leaves rewards unchanged. The
        // lambda holds this, so the fixture must stay in place while a video can still pay out.
        bridge->rewardCallback = [this](const std::string& text) { rewards += text == "25"; };
        bridge->ShowRewardedVideoAd();
    }
    void Frames(int n, bool escape = false) {
        // A step is half a second, so n frames last n/2 seconds. Escape goes down before the step
        // and up after it, which gives each frame a press of its own.
        for (int i = 0; i < n; ++i) {
            if (escape) scene.input.KeyPress(engine::Key::Escape);
            scene.Step(0.5f);
            if (escape) scene.input.KeyRelease(engine::Key::Escape);
        }
    }
};

TEST(DesktopHost, CompleteVideoRewardsOnTheNextFrame) {
    HostFixture f({VideoBehaviour::Kind::Complete, 0});
    // This frame before the request is why the log shows frame 1 and not 0.
    f.Frames(1);
    f.RequestVideo();
    EXPECT_EQ(f.rewards, 0);
    f.Frames(1);
    EXPECT_EQ(f.rewards, 1);
    // More frames after the reward show that it is paid once.
    f.Frames(3);
    EXPECT_EQ(f.rewards, 1);
    EXPECT_EQ(f.log.str(), "{\"frame\":1,\"method\":\"showRewardedVideoAd_QEV\",\"args\":[]}\n");
}

TEST(DesktopHost, NeverCompletes) {
    HostFixture never({VideoBehaviour::Kind::Never, 0});
    never.RequestVideo();
    never.Frames(20);
    EXPECT_EQ(never.rewards, 0);
}

TEST(DesktopHost, TimedVideoRewardsAfterItsLengthUnlessLeftEarly) {
    HostFixture timed({VideoBehaviour::Kind::Timed, 2});
    timed.RequestVideo();
    timed.Frames(3);  // 1.5 s of real time
    EXPECT_EQ(timed.rewards, 0);
    timed.Frames(1);  // 2.0 s
    EXPECT_EQ(timed.rewards, 1);

    // Escape comes in the second frame, 1 s into the 2-second video. The ten frames after it are 5
    // s, more than the video had left, and the count stays at 1.
    timed.RequestVideo();
    timed.Frames(1);
    timed.Frames(1, true);
    timed.Frames(10);
    EXPECT_EQ(timed.rewards, 1);
}

TEST(DesktopHost, LogsCallsWithTheirArgumentsAndAnswersTheLanguage) {
    HostFixture f({VideoBehaviour::Kind::Complete, 0});
    f.scene.app.systemLanguage = engine::SystemLanguage::ChineseSimplified;
    f.bridge->ShowBanner(true);
    f.bridge->ShowRectAd(false);
    EXPECT_FALSE(f.bridge->IsEnglish());
    // Moves the frame number on, so the log has calls from frame 0 and from frame 1.
    f.Frames(1);
    f.bridge->ReportAnalytics("Button_Event", game::EventParams("menu", "menu_gameMode", "0"));
    f.bridge->ShowInterstitialAd();
    f.bridge->ShowTips("hi");
    f.bridge->ShowRateApp();
    // The language changes in mid-run and the next answer follows it, so the answer must not be
    // remembered from the first call.
    f.scene.app.systemLanguage = engine::SystemLanguage::English;
    EXPECT_TRUE(f.bridge->IsEnglish());
    // The event's parameters are JSON text inside a JSON string, so their quotes are escaped once
    // for the log and once more for C++.
    EXPECT_EQ(f.log.str(),
              "{\"frame\":0,\"method\":\"showBannerAd_QEV\",\"args\":[true]}\n"
              "{\"frame\":0,\"method\":\"showRectAd_QEV\",\"args\":[false]}\n"
              "{\"frame\":0,\"method\":\"isEnglish_QEV\",\"args\":[]}\n"
              "{\"frame\":1,\"method\":\"postMessage_QEV\",\"args\":[\"Button_Event\","
              "\"{\\\"page\\\":\\\"menu\\\",\\\"btn_name\\\":\\\"menu_gameMode\\\",\\\"btn_type\\\":\\\"0\\\"}\"]}\n"
              "{\"frame\":1,\"method\":\"showInterstitialAd_QEV\",\"args\":[]}\n"
              "{\"frame\":1,\"method\":\"showTips_QEV\",\"args\":[\"hi\"]}\n"
              "{\"frame\":1,\"method\":\"rateApp\",\"args\":[]}\n"
              "{\"frame\":1,\"method\":\"isEnglish_QEV\",\"args\":[]}\n");
}

// The shop takes its labels' language from this answer, the other screens from the language
// rule: the two must agree for every locale, not only the English and Chinese ones.
TEST(DesktopHost, AnswersEnglishWhereverTheScreensAreEnglish) {
    struct Case {
        const char* locale;
        bool english;
    };
    for (const Case& c : {Case{"en_US", true}, Case{"fr_FR", true}, Case{"ja_JP", true}, Case{"de", true},
                          Case{"xx_YY", true}, Case{"zh_CN", false}, Case{"zh_TW", false}, Case{"zh", false}}) {
        // Made inside the loop body, so the fixture of the previous locale is destroyed before
        // this one sets the static host.
        HostFixture f({VideoBehaviour::Kind::Complete, 0});
        f.scene.app.systemLanguage = engine::LanguageFromLocale(c.locale);
        EXPECT_EQ(f.bridge->IsEnglish(), c.english) << c.locale;
        // ReadLanguage is true for the Chinese locales, hence the negation.
        EXPECT_EQ(f.bridge->IsEnglish(), !game::LanguageManager::ReadLanguage()) << c.locale;
    }
}

}  // namespace

namespace {

// Reads the back key the way the game's hub does, after the host had its turn.
class BackKeyProbe : public engine::Component {
public:
    int presses = 0;
    // KeyDown adds 1 in a frame where Escape is seen, and 0 when the host has already taken the
    // key.
    void OnUpdate() override { presses += input().KeyDown(engine::Key::Escape); }
};

bool Shown(engine::Scene& s, const char* name) { return s.Find(name) != nullptr; }

TEST(DesktopHost, StandInsFollowTheCalls) {
    HostFixture f({VideoBehaviour::Kind::Timed, 3});
    f.bridge->ShowBanner(true);
    f.bridge->ShowRectAd(true);
    // No frame has been stepped yet: the banner and the rectangle appear, and later vanish, within
    // the call itself.
    EXPECT_TRUE(Shown(f.scene, "BannerAd"));
    EXPECT_TRUE(Shown(f.scene, "RectAd"));
    f.bridge->ShowBanner(false);
    f.bridge->ShowRectAd(false);
    EXPECT_FALSE(Shown(f.scene, "BannerAd"));
    EXPECT_FALSE(Shown(f.scene, "RectAd"));

    f.bridge->ShowInterstitialAd();
    EXPECT_TRUE(Shown(f.scene, "InterstitialAd"));
    f.Frames(1);
    EXPECT_FALSE(Shown(f.scene, "InterstitialAd")) << "headless runs close it on the next frame";

    f.RequestVideo();
    EXPECT_TRUE(Shown(f.scene, "RewardedVideoAd"));
    // Seven frames are 3.5 s, enough for the 3-second video to end by itself.
    f.Frames(7);
    EXPECT_EQ(f.rewards, 1);
    EXPECT_FALSE(Shown(f.scene, "RewardedVideoAd"));
}

TEST(DesktopHost, TheVideoTakesTheBackKeyAndLeavingGivesNothing) {
    HostFixture f({VideoBehaviour::Kind::Timed, 3});
    auto* probe = f.scene.CreateObject("probe")->AddComponent<BackKeyProbe>();
    f.RequestVideo();
    // The host uses the key to leave the video, so the probe sees no press in that same frame.
    f.Frames(1, true);
    EXPECT_EQ(probe->presses, 0);
    EXPECT_FALSE(Shown(f.scene, "RewardedVideoAd"));
    f.Frames(10);
    EXPECT_EQ(f.rewards, 0);
    f.Frames(1, true);
    EXPECT_EQ(probe->presses, 1) << "without a video the game hears the key";
}

}  // namespace

namespace {

TEST(DesktopHost, ClosingTheVideoEarlyGivesNothing) {
    HostFixture f({VideoBehaviour::Kind::Timed, 3});
    f.RequestVideo();
    f.Frames(1);
    engine::GameObject* close = f.scene.Find("VideoCloseBtn");
    ASSERT_NE(close, nullptr);
    engine::Vec2 at = engine::ui::ScreenRectOf(*close).center();
    // A click takes two frames, a press and then a release at the same point. It is complete 1.5 s
    // into the 3-second video, and the 5 s stepped afterwards would cover the rest.
    f.scene.input.PointerPress(at);
    f.Frames(1);
    f.scene.input.PointerRelease(at);
    f.Frames(1);
    EXPECT_FALSE(Shown(f.scene, "RewardedVideoAd"));
    f.Frames(10);
    EXPECT_EQ(f.rewards, 0);
}

}  // namespace


namespace {

// The game stands still under a video, as a phone's game does under a full-screen ad: time scale
// 0 from the request to the end, whichever way the video ends, then the scale from before.
TEST(DesktopHost, TheGameStandsStillWhileAVideoPlays) {
    {
        HostFixture f({VideoBehaviour::Kind::Timed, 2});
        // A scale other than 1 tells restoring the old value apart from resetting to normal speed.
        f.scene.time.timeScale = 0.5f;
        f.RequestVideo();
        EXPECT_EQ(f.scene.time.timeScale, 0);
        // The video gets through its 2 s while the time scale is 0, so its clock has to run on
        // real time.
        f.Frames(3);
        EXPECT_EQ(f.scene.time.timeScale, 0);
        f.Frames(1);
        EXPECT_EQ(f.rewards, 1);
        EXPECT_EQ(f.scene.time.timeScale, 0.5f) << "restored when the reward arrives";

        f.RequestVideo();
        // The scale is already 0 at this point. Saving it again would make 0 the value to return
        // to, and the game would stay stopped.
        f.RequestVideo();  // a new request replaces the video; the scale to return to stays
        f.Frames(1, true);
        EXPECT_EQ(f.scene.time.timeScale, 0.5f) << "restored when the video is left early";

        f.RequestVideo();
        f.scene.time.timeScale = 1;  // set by the game meanwhile: its own to keep
        f.Frames(5);
        EXPECT_EQ(f.scene.time.timeScale, 1);
    }
    // One bridge per scene at a time: the second host comes once the first scene is gone.
    HostFixture complete({VideoBehaviour::Kind::Complete, 0});
    complete.RequestVideo();
    // Even a video that completes on the next frame stops the game until then.
    EXPECT_EQ(complete.scene.time.timeScale, 0);
    complete.Frames(1);
    EXPECT_EQ(complete.rewards, 1);
    EXPECT_EQ(complete.scene.time.timeScale, 1);
}

// The game's scene set up as the program sets it up, with a 3-second video: a revive offer whose
// video is started 3 s into its 5-second countdown still revives the car.
TEST(DesktopHost, ARevivesVideoCannotLoseTheReviveItWasFor) {
    using DC = game::DataController;
    // Declared before the scene, which keeps a pointer to it, so that it is destroyed after the
    // scene.
    engine::MemoryPrefStore prefs;
    engine::Scene scene;
    app::AppConfig config;
    config.headless = true;
    config.video = {VideoBehaviour::Kind::Timed, 3};
    // Noon on 1 January 1970, the same day as the stored LastLogIn of 19700101.
    config.nowEpochSeconds = 12 * 3600;
    prefs.SetString("LastLogIn", "19700101");  // started earlier today: no daily bonus
    scene.SetPrefs(&prefs);
    app::SetupScene(scene, config, nullptr);
    game::BuildGameScene(scene);
    auto seconds = [&](double s) {
        // Adding 0.5 rounds to the nearest frame: 2.9 s is 174 frames even if the product comes
        // out slightly below 174.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) scene.Step(1.0f / 60);
    };
    seconds(0.1);
    game::UIManager& ui = *game::UIManager::Instance();
    ui.OnGoToSubModeBtnClick("CarVsCops");
    ui.OnStartGameBtnClick();
    seconds(0.5);
    game::GameMessager::Instance()->GameToUI_TryToRevive();
    seconds(3);
    auto* panel = scene.FindAny("RevivePnl")->GetComponent<game::RevivePnl>();
    // Taken just before the click, as the mark to compare the countdown with while the video
    // plays.
    const float fill = panel->revivingCdImg->fillAmount();
    engine::Vec2 at = engine::ui::ScreenRectOf(*scene.FindAny("ReviveVideoBtn")).center();
    scene.input.PointerPress(at);
    scene.Step(1.0f / 60);
    scene.input.PointerRelease(at);
    scene.Step(1.0f / 60);
    ASSERT_TRUE(Shown(scene, "RewardedVideoAd"));

    // 3 s before the video and 2.9 s during it exceed the 5-second countdown, so the offer would
    // be gone by now if the countdown had kept running.
    seconds(2.9);
    EXPECT_EQ(DC::topPanel.get(), DC::TopPanel::Revive) << "the offer waits for the video";
    EXPECT_EQ(scene.time.timeScale, 0);
    // The two frames of the click are 2/300 of the 5 seconds, about 0.007, which the tolerance of
    // 0.01 leaves room for.
    EXPECT_NEAR(panel->revivingCdImg->fillAmount(), fill, 0.01f) << "its countdown stands still";
    // Brings the video to about 3.1 s, past its end.
    seconds(0.2);
    EXPECT_FALSE(Shown(scene, "RewardedVideoAd"));
    EXPECT_EQ(DC::topPanel.get(), DC::TopPanel::InGame);
    EXPECT_EQ(DC::gameState.get(), DC::GameState::Playing);
    EXPECT_EQ(scene.time.timeScale, 1);
    // Longer than the 2 s the countdown had left, so a countdown still running after the revive
    // would show here.
    seconds(3);
    EXPECT_EQ(DC::topPanel.get(), DC::TopPanel::InGame) << "the run goes on";
}

}  // namespace
