#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/gl/DrawingTest.h"  // tests/engine/gl
#include "engine/gl/DrawnFrame.h"  // tests/engine/gl
#include "engine/gl/Renderer.h"
#include "engine/gl/SliceBakes.h"
#include "engine/gl/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A 32 x 32 rounded rectangle, corners of radius 10, with a darker rim so that a slice read
// from the wrong place shows, and its top rows lighter than the rest, so that one read upside
// down shows too.
PicturePtr Rounded() {
    return Picture::Painted("Rounded", 32, 32, Color::Clear(), [](Picture& p) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const float cx = std::clamp(x + 0.5f, 10.0f, 22.0f), cy = std::clamp(y + 0.5f, 10.0f, 22.0f);
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                const float shade = d > 6 ? 0.5f : 1.0f;
                p.SetPixel(x, y, Color(shade, y < 12 ? 1.0f : 0.3f, 1, std::clamp(10.5f - d, 0.0f, 1.0f)));
            }
    });
}

using BakedSlices = testing::DrawingTest<240, 160>;

// Sliced images drawn from their bakes look as their slices do: filled and hollow, off whole
// pixels, wide and tall. Several at once are baked a few a frame, and one that moves every frame
// is never baked.
TEST_F(BakedSlices, ABakedSlicedImageLooksAsItsSlices) {
    Renderer& renderer = *renderer_;

    struct Case {
        const char* what;
        int count;  // images side by side
        bool fillCenter = true;
        bool moving = false;
    } cases[] = {
        {"one filled", 1},
        {"one hollow", 1, false},
        {"six at once", 6},
        {"one moving", 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PicturePtr rounded = Rounded();  // of its own: no case finds another's bakes
        Scene scene(1);
        std::vector<ui::RectTransform*> rects;
        scene.Build([&] {
            GameObject* canvas = testing::CanvasOverBackdrop(scene, Color(0.2f, 0.6f, 0.3f, 1));
            for (int i = 0; i < c.count; ++i) {
                GameObject* o = scene.CreateObject("Sliced", canvas);
                auto* rt = o->AddComponent<ui::RectTransform>();
                const float x = 0.02f + 0.16f * static_cast<float>(i);
                // Off whole pixels, and every other one tall rather than wide.
                rt->SetAnchors({x + 0.0013f, 0.113f}, {x + (i % 2 ? 0.1f : 0.15f), i % 2 ? 0.93f : 0.61f});
                rt->sizeDelta = {0, 0};
                auto* image = o->AddComponent<ui::Image>();
                image->picture = rounded;
                image->color = Color(0.9f, 0.5f, 0.4f, 0.95f);
                image->type = ui::Image::Type::Sliced;
                image->border = {10, 10, 10, 10};
                image->borderScale = 9.5f;  // corners of about 11 pixels on this screen
                image->fillCenter = c.fillCenter;
                rects.push_back(rt);
            }
        });
        const Picture slices = testing::DrawnFrame(*window, renderer, scene);
        EXPECT_EQ(renderer.lastFrame().bakedSlices, 0);  // asked once
        int baked = 0;
        for (int frame = 1; frame < 4; ++frame) {
            if (c.moving) rects[0]->SetAnchoredPosition({0.37f * static_cast<float>(frame), 0});
            const Picture shot = testing::DrawnFrame(*window, renderer, scene);
            baked = renderer.lastFrame().bakedSlices;
            if (frame == 1) {
                EXPECT_EQ(baked, c.moving ? 0 : std::min(c.count, SliceBakes::kBakesPerFrame));
            }
            if (!c.moving) {
                EXPECT_LE(testing::LargestDifference(shot, slices), 3) << "frame " << frame;
            }
        }
        EXPECT_EQ(baked, c.moving ? 0 : c.count);
    }
}

}  // namespace
}  // namespace engine
