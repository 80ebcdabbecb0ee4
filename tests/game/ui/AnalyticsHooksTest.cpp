/*
 * Checks the exact strings that small UI hooks send to the host. A bare canvas is enough here,
 * without the game scene: each case puts one hook on a button, presses it through the pointer
 * input and compares everything the host recorded. Hooks that are not bound to a button are called
 * directly in the last test.
 */
#include "ScreenFlowFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/native/GoShop.h"
#include "game/native/Kaiju.h"
#include "game/native/M.h"
#include "game/native/M2.h"
#include "game/native/Maidian.h"
#include "game/native/ShowBanner.h"

namespace game::testing {
namespace {

using namespace engine;
using Strings = std::vector<std::string>;

class AnalyticsHooks : public ::testing::Test {
public:
    RecordingHost host;
    GameFixture f;
    GameObject* canvas = nullptr;
    // The bridge is static, so it is pointed at this test's recorder before any hook can report.
    // The canvas gets its RectTransform before the buttons are laid out under it.
    void SetUp() override {
        Nativebridge::host = &host;
        Nativebridge::Instance()->Init();
        canvas = f.scene.CreateObject("Canvas");
        canvas->AddComponent<ui::RectTransform>();
        canvas->AddComponent<ui::Canvas>();
    }
    // A button with the hook on its object, pressed once.
    template <class Hook>
    Strings Press(const std::function<void(Hook&)>& set) {
        GameObject* o = nullptr;
        f.scene.Build([&] {
            o = f.scene.CreateObject("Btn", canvas);
            // The button needs a real area, because the press is aimed at the centre of its
            // rectangle on screen.
            o->AddComponent<ui::RectTransform>()->sizeDelta = {200, 100};
            o->AddComponent<ui::Image>();
            o->AddComponent<ui::Button>();
            set(*o->AddComponent<Hook>());
        });
        // The new button gets a frame before its rectangle is read and the pointer goes down.
        f.Frame();
        Vec2 px = ui::ScreenRectOf(*o).center();
        f.scene.input.PointerPress(px);
        f.Frame();
        f.scene.input.PointerRelease(px);
        f.Frame();
        // Every button is created at the same place, so the old one has to go at once or it could
        // take the next press. The host's record is then handed over and emptied, which lets each
        // case compare only its own reports.
        f.scene.DestroyNow(o);
        return host.Take();
    }
};

TEST_F(AnalyticsHooks, ButtonPressesAreReported) {
    EXPECT_EQ(Press<M>([](M& m) {
                  m.Page = "fuhuo";
                  m.ButtonName = "fuhuo_video";
                  m.ButtonType = "1";
                  m.EventName = "Video_Event";
              }),
              Strings{R"(Video_Event {"page":"fuhuo","btn_name":"fuhuo_video","btn_type":"1"})"});
    EXPECT_EQ(Press<M2>([](M2& m) {
                  m.Page = "end";
                  m.ButtonName = "end_again";
                  m.ButtonType = "0";
              }),
              Strings{R"(Button_Event {"page":"end","btn_name":"end_again","RateNo":"0","btn_type":"0"})"});
    // RateNo follows the stored Rate_Count: 0 in the case before, where nothing was stored, and 2
    // here. Fields left unset are still sent, as empty strings.
    f.prefs.SetInt("Rate_Count", 2);
    EXPECT_EQ(Press<M2>([](M2&) {}), Strings{R"(Button_Event {"page":"","btn_name":"","RateNo":"2","btn_type":""})"});
    EXPECT_EQ(Press<GoShop>([](GoShop& g) { g.uiState = GoShop::UIState::Main; }),
              Strings{R"(Button_Event {"page":"main_shop","btn_name":"main_shop_num","btn_type":"0"})"});
    EXPECT_EQ(Press<GoShop>([](GoShop& g) { g.uiState = GoShop::UIState::End; }),
              Strings{R"(Button_Event {"page":"end_shop","btn_name":"end_shop_num","btn_type":"0"})"});
    // The list must match in full, so this press may switch the banner on but must not send an
    // event with it.
    EXPECT_EQ(Press<ShowBanner>([](ShowBanner&) {}), Strings{"banner on"});
}

TEST_F(AnalyticsHooks, SceneBoundHooks) {
    GameObject* o = f.scene.CreateObject("Hooks");
    auto* kaiju = o->AddComponent<Kaiju>();
    kaiju->K();
    kaiju->K();
    // Two calls leave 2 in the store, the same key that the rating conditions read as the number
    // of runs.
    EXPECT_EQ(f.prefs.GetInt("kaiju"), 2);
    auto* maidian = o->AddComponent<Maidian>();
    maidian->ShowBanner(false);
    EXPECT_EQ(host.Take(), Strings{"banner off"});
    // No skin is stored yet, so the number falls back to 0. The later 7 shows that it is read from
    // the store on each call and not kept from the first.
    EXPECT_EQ(Maidian::CarNo(), 0);
    f.prefs.SetInt("UsingSkinIndex", 7);
    EXPECT_EQ(Maidian::CarNo(), 7);
}

}  // namespace
}  // namespace game::testing
