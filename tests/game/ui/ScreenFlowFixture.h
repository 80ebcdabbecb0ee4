#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/content/GameScene.h"
#include "game/core/DataController.h"
#include "game/native/AndroidHost.h"
#include "game/native/Nativebridge.h"

namespace game::testing {

// Host calls as short strings: "banner on", "rect off", "interstitial", "video",
// "<event> <json>" for analytics.
class RecordingHost : public AndroidHost {
public:
    std::vector<std::string> calls;
    void showBannerAd_QEV(bool show) override { calls.push_back(std::string("banner ") + (show ? "on" : "off")); }
    void showRectAd_QEV(bool show) override { calls.push_back(std::string("rect ") + (show ? "on" : "off")); }
    void showInterstitialAd_QEV() override { calls.push_back("interstitial"); }
    void showRewardedVideoAd_QEV() override { calls.push_back("video"); }
    void showTips_QEV(const std::string& m) override { calls.push_back("tips " + m); }
    bool isEnglish_QEV() override { return true; }
    void postMessage_QEV(const std::string& e, const std::string& p) override { calls.push_back(e + " " + p); }
    void rateApp() override { calls.push_back("rate"); }
    // The calls made since the last Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

// The whole game scene on the headless fixture, with the host recorded, driven by taps and keys.
class ScreenFlow : public ::testing::Test {
public:
    using DC = DataController;

    RecordingHost host;
    GameFixture f;

    void SetUp() override {
        Nativebridge::host = &host;
        // Already started today (the scene's clock starts on 1970-01-01): no daily bonus, the
        // main menu is the first screen.
        f.prefs.SetString("LastLogIn", "19700101");
        BuildGameScene(f.scene);
        f.Frames(2);  // first frame, then the loading cover lifts and the first screen shows
        f.Frame();    // the first screen records itself as the top panel
    }

    engine::GameObject* Find(const std::string& name) const { return f.scene.FindAny(name); }
    bool Shown(const std::string& panel) const {
        engine::GameObject* o = Find(panel);
        return o && engine::ui::IsShown(*o);
    }
    std::string TextOf(const std::string& name) const {
        engine::GameObject* o = Find(name);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Press on the centre of a shown control, release on the next frame.
    void Tap(const std::string& name) {
        engine::GameObject* o = Find(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(engine::ui::IsShown(*o)) << name << " is not shown";
        engine::Vec2 px = engine::ui::ScreenRectOf(*o).center();
        f.scene.input.PointerPress(px);
        f.Frame();
        f.scene.input.PointerRelease(px);
        f.Frame();
    }
    // The back key: down in one frame, up in the next.
    void Back() {
        f.scene.input.KeyPress(engine::Key::Escape);
        f.Frame();
        f.scene.input.KeyRelease(engine::Key::Escape);
        f.Frame();
    }
    void Seconds(float s) { f.Frames(static_cast<int>(s * 60 + 0.5f)); }

    // Main menu -> mode start panel -> a run.
    void StartRun(const char* modeBtn = "CarVsCopsBtn") {
        Tap(modeBtn);
        f.Frame();
        Tap("StartBtn");
    }
    // The panels shown now, of every panel the scene has.
    std::vector<std::string> ShownPanels() const {
        std::vector<std::string> out;
        for (const char* p : {"LoadingPnl", "DailyBonus", "MainMenuPnl", "SubModeStartPnl", "GamePnl", "GameOverPnl",
                              "RevivePnl", "CarShopPnl", "SettingPnl", "QuitPnl", "RatePnl"})
            if (Shown(p)) out.push_back(p);
        return out;
    }
};

}  // namespace game::testing
