#pragma once
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui::testing {

// A scene with a UI system and one canvas on a 750 x 1334 screen, plus helpers to place
// controls and to drive the primary pointer frame by frame.
class UiFixture : public ::testing::Test {
protected:
    Scene scene;
    UiSystem& ui = UiSystem::Ensure(scene);
    GameObject* canvas = nullptr;

    UiFixture() {
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }

    // A control with its pivot at `pos` (layout units from the parent's centre) and an image.
    GameObject* Control(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, bool image = true) {
        GameObject* o = scene.CreateObject(name, parent ? parent : canvas);
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        if (image) o->AddComponent<Image>();
        return o;
    }

    void Down(Vec2 px) { scene.input.PointerPress(px); scene.Step(1 / 60.0f); }
    void Move(Vec2 px) { scene.input.PointerMove(px); scene.Step(1 / 60.0f); }
    void Up(Vec2 px) { scene.input.PointerRelease(px); scene.Step(1 / 60.0f); }
    void Tap(Vec2 px) { Down(px); Up(px); }
    void TapCentreOf(const GameObject& o) { Tap(ScreenRectOf(o).center()); }
};

}  // namespace engine::ui::testing
