#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Picture.h"
#include "engine/core/Scene.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// Inside scene.Build: a canvas over the whole window, with nothing on it yet.
inline GameObject* EmptyCanvas(Scene& scene) {
    ui::UiSystem::Ensure(scene);
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>();
    return canvas;
}

// Inside scene.Build: a canvas covered by a plain backdrop of `colour`, for screen images to
// be drawn over.
inline GameObject* CanvasOverBackdrop(Scene& scene, Color colour) {
    GameObject* canvas = EmptyCanvas(scene);
    GameObject* back = scene.CreateObject("Backdrop", canvas);
    back->AddComponent<ui::RectTransform>()->Stretch();
    back->AddComponent<ui::Image>()->color = colour;
    return canvas;
}

// The largest difference of any colour channel between two pictures of one size, in steps of 1/255.
inline int LargestDifference(const Picture& a, const Picture& b) {
    int most = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            for (float d : {p.r - q.r, p.g - q.g, p.b - q.b})
                most = std::max(most, static_cast<int>(std::lround(std::abs(d) * 255)));
        }
    return most;
}

}  // namespace engine::testing
