#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../game/GameFixture.h"
#include "TestJvm.h"
#include "android/JniAndroidHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/content/GameScene.h"
#include "game/core/DataController.h"

using androidhost::JniAndroidHost;

namespace {

using Calls = std::vector<std::string>;
using DC = game::DataController;
using TP = DC::TopPanel;

// The whole game as the phone runs it: the program's scene on the engine's systems, its bridge
// bound through the JNI host to the Java stand-in of the activity, in the VM that loaded the
// game's library.
struct PhoneGame {
    JniCheckWatch jniCheck;
    engine::LogCapture log;
    JavaInstance activity{"pursuit/hosttest/RecordingActivity"};
    GameFixture f;
    int frames = 0;

    PhoneGame() {
        // Already started today (the scene's clock starts on 1970-01-01): the main menu comes first.
        f.prefs.SetString("LastLogIn", "19700101");
        JniAndroidHost::Install(f.scene, JniAndroidHost::loadedVm, activity.get());
        game::BuildGameScene(f.scene);
    }
    void Frames(int n) {
        f.Frames(n);
        frames += n;
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // The activity's calls since the last look, one per entry.
    Calls Took() {
        Calls out;
        std::istringstream lines(activity.CallString("takeCalls"));
        for (std::string line; std::getline(lines, line);) out.push_back(line);
        return out;
    }
    bool Shown(const char* name) const {
        engine::GameObject* o = f.scene.FindAny(name);
        return o && engine::ui::IsShown(*o);
    }
    // A finger on the control's centre for one frame, as the game's touch input delivers it.
    void Tap(const char* name) {
        ASSERT_TRUE(Shown(name)) << name;
        const engine::Vec2 at = engine::ui::ScreenRectOf(*f.scene.FindAny(name)).center();
        f.scene.input.PointerPress(at);
        Frames(1);
        f.scene.input.PointerRelease(at);
        Frames(1);
    }
    void Back() {
        f.scene.input.KeyPress(engine::Key::Escape);
        Frames(1);
        f.scene.input.KeyRelease(engine::Key::Escape);
        Frames(1);
    }
};

std::string Event(const char* name, const char* json) {
    return std::string("postMessage_QEV(\"") + name + "\", \"" + json + "\")";
}

TEST(AndroidGame, ARunADeathAndARewardedVideoGoThroughTheActivity) {
    PhoneGame g;
    ASSERT_NE(JniAndroidHost::loadedVm, nullptr) << "the library's JNI_OnLoad kept the VM";
    g.Seconds(2.1f);  // past the menu controller's first banner
    ASSERT_TRUE(g.Shown("MainMenuPnl"));
    EXPECT_EQ(g.Took(), (Calls{"showBannerAd_QEV(true)", "showBannerAd_QEV(true)"}));

    g.Tap("CarVsCopsBtn");
    EXPECT_EQ(g.Took(), (Calls{Event("Button_Event", R"({\"page\":\"menu\",\"btn_name\":\"menu_gameMode\",\"btn_type\":\"0\"})"),
                               "showBannerAd_QEV(true)"}));
    g.Tap("StartBtn");
    EXPECT_EQ(g.Took(), (Calls{Event("Button_Event", R"({\"page\":\"changemode\",\"btn_name\":\"\",\"btn_type\":\"0\"})"),
                               "showBannerAd_QEV(false)"}));
    ASSERT_EQ(DC::topPanel.get(), TP::InGame);

    // Nobody steers: the police cars wreck the car within seconds, too early for a revive offer.
    const int runStart = g.frames;
    while (DC::topPanel.get() == TP::InGame && g.frames - runStart < 60 * 60) g.Frames(1);
    ASSERT_EQ(DC::topPanel.get(), TP::GameOver) << "the game-over panel, 0.5 s after the crash";
    EXPECT_EQ(DC::gameState.get(), DC::GameState::GameOver);
    EXPECT_EQ(g.Took(), Calls{"showBannerAd_QEV(true)"}) << "no interstitial in the first 50 s";

    const int coins = g.f.prefs.GetInt("CoinsNum");
    g.Tap("GameOverVideoCoinBtn");
    EXPECT_EQ(g.Took(), (Calls{Event("Video_Event", R"({\"page\":\"end\",\"btn_name\":\"end_addcoins_video\",\"btn_type\":\"1\"})"),
                               "showRewardedVideoAd_QEV()"}));
    g.activity.Call("rewardFromAnotherThread");  // the ad layer, on a thread of its own
    EXPECT_EQ(g.f.prefs.GetInt("CoinsNum"), coins) << "nothing runs on the Java thread";
    g.Frames(1);
    EXPECT_EQ(g.f.prefs.GetInt("CoinsNum"), coins + 25);
    EXPECT_EQ(g.Took(), Calls{Event("Video_Event", R"({\"page\":\"end\",\"btn_name\":\"end_addcoins_success\",\"btn_type\":\"0\"})")});
    g.activity.Call("rewardFromAnotherThread");  // a second answer to the same request
    g.Frames(30);
    EXPECT_EQ(g.f.prefs.GetInt("CoinsNum"), coins + 25);

    g.Back();  // to the mode start panel with a fresh car
    EXPECT_EQ(DC::topPanel.get(), TP::SubModeStart);
    EXPECT_EQ(g.Took(), Calls{"showBannerAd_QEV(true)"});
    for (const engine::LogEntry& e : g.log.Entries()) EXPECT_LT(e.level, engine::LogLevel::Warning) << e.text;
    std::printf("the game ran %d frames over the JNI host\n", g.frames);
}

}  // namespace
