#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/gl/DrawingTest.h"  // tests/engine/gl
#include "engine/gl/DrawnFrame.h"  // tests/engine/gl
#include "engine/gl/Renderer.h"
#include "engine/gl/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A ring from `inner` to the picture's edge, with a soft rim; `dot` adds a speck at the centre,
// which leaves the ring no clear middle to skip.
PicturePtr RingPicture(float inner, bool dot) {
    auto p = std::make_shared<Picture>("Ring", 64, 64, Color::Clear());
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float r = std::hypot((x + 0.5f) / 32 - 1, (y + 0.5f) / 32 - 1);
            const float a = std::clamp((r - inner) * 20, 0.0f, 1.0f) * std::clamp((1 - r) * 20 + 1, 0.0f, 1.0f);
            p->SetPixel(x, y, Color(1, 0.9f, 0.2f, a));
        }
    if (dot) p->SetPixel(32, 32, Color(1, 0.9f, 0.2f, 1));
    return p;
}

using RingBand = testing::DrawingTest<200, 160>;

// A ring image drawn as the band round its hole looks as the whole picture does, away from the
// speck that stops the other one being drawn so: in a square and in a wide rectangle, whose
// ring is an ellipse.
TEST_F(RingBand, ARingDrawnRoundItsHoleLooksAsTheWholePicture) {
    Renderer& renderer = *renderer_;

    for (Vec2 size : {Vec2(900, 900), Vec2(1300, 700)}) {
        SCOPED_TRACE(size.x);
        auto frame = [&](bool dot, int& bands) {
            Scene scene(1);
            scene.Build([&] {
                GameObject* canvas = testing::CanvasOverBackdrop(scene, Color(0.1f, 0.3f, 0.6f, 1));
                GameObject* o = scene.CreateObject("Ring", canvas);
                o->AddComponent<ui::RectTransform>()->SetSize(size);
                auto* image = o->AddComponent<ui::Image>();
                image->picture = RingPicture(0.7f, dot);
                image->color = Color(1, 1, 1, 0.8f);
            });
            Picture shot = testing::DrawnFrame(*window, renderer, scene);
            bands = renderer.lastFrame().ringBands;
            return shot;
        };
        int banded = 0, whole = 0;
        const Picture band = frame(false, banded), reference = frame(true, whole);
        EXPECT_EQ(banded, 1);
        EXPECT_EQ(whole, 0);
        int differing = 0;
        for (int y = 0; y < band.height; ++y)
            for (int x = 0; x < band.width; ++x) {
                if (std::hypot(x - 100.0f, y - 80.0f) < 20) continue;  // the speck
                const Color a = band.GetPixel(x, y), b = reference.GetPixel(x, y);
                if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 1.5f / 255) ++differing;
            }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
}  // namespace engine
