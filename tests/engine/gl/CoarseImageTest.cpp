#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/gl/DrawingTest.h"  // tests/engine/gl
#include "engine/gl/Renderer.h"
#include "engine/gl/DrawnFrame.h"  // tests/engine/gl
#include "engine/gl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

using CoarseImage = testing::DrawingTest<360, 480>;

// A soft vignette over the screen, drawn coarse on a software rasteriser (from its colours at the
// cell corners, with no texture read), looks like the same picture drawn through its texture with
// the shortcuts off, tint and all: clear round its centre, dark in the corners, and within a few
// per cent everywhere. Its centre is off the middle, so a picture turned or flipped on the way
// would show.
TEST_F(CoarseImage, LooksLikeThePictureItStandsFor) {
    Renderer& renderer = *renderer_;

    auto vignette = Picture::Painted("Vignette", 64, 64, Color::Clear(), [](Picture& p) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const float d = std::hypot(x + 0.5f - 26, y + 0.5f - 22) / 32;
                p.SetPixel(x, y, Color(0.2f, 0.1f, 0.4f, std::clamp((d - 0.7f) / 0.6f, 0.0f, 1.0f)));
            }
    });
    vignette->soft = true;
    Scene scene(1);
    ui::Image* image = nullptr;
    scene.Build([&] {
        GameObject* c = testing::CanvasOverBackdrop(scene, Color(1, 1, 1, 1));
        GameObject* o = scene.CreateObject("Vignette", c);
        o->AddComponent<ui::RectTransform>()->Stretch();
        image = o->AddComponent<ui::Image>();
        image->picture = vignette;
        image->color = Color(1, 0.5f, 1, 0.8f);
    });
    auto frame = [&] { return testing::DrawnFrame(*window, renderer, scene); };
    renderer.driver.shortcuts = false;
    const Picture textured = frame();
    EXPECT_EQ(renderer.lastFrame().coarseImages, 0);
    renderer.driver.shortcuts = true;
    const Picture coarse = frame();
    EXPECT_EQ(renderer.lastFrame().coarseImages, 1);
    ASSERT_EQ(textured.width, coarse.width);
    const int w = coarse.width, h = coarse.height;
    EXPECT_GT(coarse.GetPixel(w * 26 / 64, h * 22 / 64).g, 0.98f) << "clear round the centre";
    EXPECT_LT(coarse.GetPixel(w - 2, h - 2).g, 0.5f) << "dark in the far corner";
    float worst = 0;
    for (int y = 0; y < h; y += 3)
        for (int x = 0; x < w; x += 3) {
            const Color a = textured.GetPixel(x, y), b = coarse.GetPixel(x, y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LT(worst, 0.06f);
}

}  // namespace
}  // namespace engine
