#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Picture.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace engine::testing {

// One frame of `scene` as the windowed loop runs it, and what it drew (top row first).
inline Picture DrawnFrame(Window& window, Renderer& renderer, Scene& scene) {
    EXPECT_TRUE(window.PumpEvents(scene));
    scene.RunFrame(1.0f / 60);
    renderer.Draw(scene);
    Picture pic = renderer.ReadPixels();
    window.Present();
    scene.EndFrame();
    return pic;
}

// Inside scene.Build: a canvas covered by a plain backdrop of `colour`, for screen images to
// be drawn over.
inline GameObject* CanvasOverBackdrop(Scene& scene, Color colour) {
    ui::UiSystem::Ensure(scene);
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>();
    GameObject* back = scene.CreateObject("Backdrop", canvas);
    back->AddComponent<ui::RectTransform>()->Stretch();
    back->AddComponent<ui::Image>()->color = colour;
    return canvas;
}

}  // namespace engine::testing
