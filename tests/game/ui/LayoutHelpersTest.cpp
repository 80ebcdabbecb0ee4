/*
 * Checks small layout components on a bare canvas: language variants, the shift on tall screens,
 * growing buttons and the single main UI component. Each test sets the language or screen size
 * first where it matters, creates its controls inside Scene.Build, runs a frame or two so the
 * components can act, and then compares text, size, position or scale. The two table tests keep
 * one scene for all rows, so they check the objects through the pointers of the current pass.
 */
#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BtnPressedResize.h"
#include "game/ui/CnTransfer.h"
#include "game/ui/FixedUI.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/MainUISystemSingleton.h"

namespace game::testing {
namespace {

using namespace engine;

// SetUp makes the canvas before any test body runs, because Control parents each object to it.
class LayoutHelpers : public ::testing::Test {
public:
    GameFixture f;
    GameObject* canvas = nullptr;
    void SetUp() override {
        canvas = f.scene.CreateObject("Canvas");
        canvas->AddComponent<ui::RectTransform>();
        canvas->AddComponent<ui::Canvas>();
    }
    // Gives a control its RectTransform and size only; text, images and the component under test
    // are added by the caller.
    GameObject* Control(const char* name, Vec2 size) {
        GameObject* o = f.scene.CreateObject(name, canvas);
        o->AddComponent<ui::RectTransform>()->sizeDelta = size;
        return o;
    }
};

TEST_F(LayoutHelpers, ChineseVariantsSwapInOnlyOnChineseDevices) {
    struct Case {
        SystemLanguage lang;
        bool chinese;
    };
    for (Case c : {Case{SystemLanguage::ChineseSimplified, true}, Case{SystemLanguage::ChineseTraditional, true},
                   Case{SystemLanguage::Chinese, true}, Case{SystemLanguage::Japanese, false},
                   Case{SystemLanguage::English, false}}) {
        SCOPED_TRACE(static_cast<int>(c.lang));
        f.scene.app.systemLanguage = c.lang;
        // The device language is set and read before the controls are built, because the choice
        // made by CnTransfer depends on it.
        LanguageManager::ReadLanguage();
        GameObject *swapped = nullptr, *kept = nullptr, *picture = nullptr;
        auto cnPicture = std::make_shared<Picture>("cn", 40, 20);
        f.scene.Build([&] {
            swapped = Control("Title", {300, 80});
            swapped->AddComponent<ui::Text>("Start")->fontSize = 44;
            swapped->AddComponent<CnTransfer>()->cnString = "开始";
            kept = Control("Plain", {300, 80});
            kept->AddComponent<ui::Text>("Shop")->fontSize = 44;
            // Nothing is set on this component, so text and font size must stay as they are even
            // on a Chinese device.
            kept->AddComponent<CnTransfer>();
            picture = Control("Logo", {300, 80});
            picture->AddComponent<ui::Image>();
            auto* cn = picture->AddComponent<CnTransfer>();
            cn->cnSprite = cnPicture;
            // With this set the control takes the size of the new picture, 40 by 20, in place of
            // its own 300 by 80.
            cn->setNativeSize = true;
            // This control has neither text nor image for the component to change; the frame
            // simply has to get past it.
            Control("Empty", {10, 10})->AddComponent<CnTransfer>()->cnString = "空";
        });
        f.Frame();
        auto* title = swapped->GetComponent<ui::Text>();
        EXPECT_EQ(title->text, c.chinese ? "开始" : "Start");
        // The swap also raises the font size from 44 to 60, and only together with the text.
        EXPECT_FLOAT_EQ(title->fontSize, c.chinese ? 60 : 44);
        EXPECT_EQ(kept->GetComponent<ui::Text>()->text, "Shop");
        EXPECT_FLOAT_EQ(kept->GetComponent<ui::Text>()->fontSize, 44);
        EXPECT_EQ(picture->GetComponent<ui::Image>()->picture == cnPicture, c.chinese);
        EXPECT_EQ(picture->GetComponent<ui::RectTransform>()->size(), c.chinese ? Vec2(40, 20) : Vec2(300, 80));
    }
}

TEST_F(LayoutHelpers, ModePicturesMoveUpOnlyOnTallScreens) {
    struct Case {
        int w, h;
        float dy;
    };
    // What counts is height divided by width. 1920/1080 and 1334/750 are both about 1.78 and do
    // not move; 1290/720 is about 1.79 and already does, as does 2160/1080 at 2.0.
    for (Case c : {Case{1080, 1920, 0}, Case{1080, 2160, 70}, Case{750, 1334, 0}, Case{720, 1290, 70}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        f.scene.screen = {c.w, c.h};
        GameObject *one = nullptr, *two = nullptr;
        f.scene.Build([&] {
            one = Control("Mode1_Img", {200, 200});
            // A start other than 0 shows that the shift is added to the position: on a tall screen
            // this picture goes from 100 to 170, the second from 0 to 70.
            one->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, 100});
            two = Control("Mode2_Img", {200, 200});
            auto* fixed = f.scene.CreateObject("Fixed")->AddComponent<FixedUI>();
            fixed->Mode1_Img = one;
            fixed->Mode2_Img = two;
        });
        // The second frame would expose a shift applied on every frame, which would give 140 in
        // place of 70.
        f.Frames(2);  // measured once
        EXPECT_FLOAT_EQ(one->GetComponent<ui::RectTransform>()->anchoredPosition().y, 100 + c.dy);
        EXPECT_FLOAT_EQ(two->GetComponent<ui::RectTransform>()->anchoredPosition().y, c.dy);
    }
}

TEST_F(LayoutHelpers, PressedButtonsGrowAndComeBack) {
    GameObject *scaled = nullptr, *sized = nullptr;
    f.scene.Build([&] {
        scaled = Control("A", {200, 100});
        // The two buttons are 400 apart and 200 wide, so a press in the middle of one cannot land
        // on the other.
        scaled->GetComponent<ui::RectTransform>()->SetAnchoredPosition({-200, 0});
        scaled->AddComponent<ui::Image>();
        scaled->AddComponent<BtnPressedResize>();
        sized = Control("B", {200, 100});
        sized->GetComponent<ui::RectTransform>()->SetAnchoredPosition({200, 0});
        sized->AddComponent<ui::Image>();
        sized->AddComponent<BtnPressedResize>()->usePixelAdjust = true;
    });
    f.Frame();
    // Presses the middle of the control as it is laid out now and runs one frame to deliver the
    // press. The point is returned so that the caller can release there or at an offset from it.
    auto press = [&](GameObject* o) {
        Vec2 px = ui::ScreenRectOf(*o).center();
        f.scene.input.PointerPress(px);
        f.Frame();
        return px;
    };
    Vec2 px = press(scaled);
    EXPECT_EQ(scaled->transform().localScale(), Vec3(1.25f, 1.25f, 1));
    f.scene.input.PointerRelease(px + Vec2(500, 0));  // released elsewhere still shrinks back
    f.Frame();
    EXPECT_EQ(scaled->transform().localScale(), Vec3(1, 1, 1));
    px = press(sized);
    // With usePixelAdjust the size changes and the scale stays at 1: the width grows by 167 and
    // the height by 45, then both return exactly on release.
    EXPECT_EQ(sized->GetComponent<ui::RectTransform>()->size(), Vec2(367, 145));
    EXPECT_EQ(sized->transform().localScale(), Vec3(1, 1, 1));
    f.scene.input.PointerRelease(px);
    f.Frame();
    EXPECT_EQ(sized->GetComponent<ui::RectTransform>()->size(), Vec2(200, 100));
}

TEST_F(LayoutHelpers, OnlyTheFirstMainUiObjectKeepsItsComponent) {
    MainUISystemSingleton *first = nullptr, *second = nullptr;
    // Both components are created in the same build, so creation order alone decides which one
    // becomes the instance.
    f.scene.Build([&] {
        first = f.scene.CreateObject("UI")->AddComponent<MainUISystemSingleton>();
        second = f.scene.CreateObject("UI2")->AddComponent<MainUISystemSingleton>();
    });
    f.Frame();
    EXPECT_EQ(MainUISystemSingleton::Instance.get().get(), first);
    EXPECT_TRUE(first->enabled());
    EXPECT_FALSE(second->enabled());
    EXPECT_TRUE(second->gameObject().activeSelf());  // the object itself stays
}

}  // namespace
}  // namespace game::testing
