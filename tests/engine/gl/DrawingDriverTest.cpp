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
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A 64 x 64 picture whose alpha is `alpha(r)`, r the distance from the centre (1 at the edges).
template <class F>
PicturePtr Radial(F alpha) {
    auto p = std::make_shared<Picture>("Radial", 64, 64, Color::Clear());
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            p->SetPixel(x, y, Color(0.9f, 0.8f, 0.3f, alpha(std::hypot((x + 0.5f) / 32 - 1, (y + 0.5f) / 32 - 1))));
    return p;
}

using DrawingDriverChoice = testing::DrawingTest<400, 400>;

// A screen of every kind of image a shortcut serves (a soft vignette over it, a ring with a label,
// a sliced button, an outlined text) is drawn with the shortcuts on a software rasteriser and the
// plain way on a GPU: no coarse vignette, ring band or bake there, however many frames it is
// shown. The two look alike, texts and all.
TEST_F(DrawingDriverChoice, OnlyASoftwareRasteriserGetsTheShortcuts) {
    Renderer& renderer = *renderer_;
    const PicturePtr vignette = Radial([](float r) { return std::clamp((r - 0.8f) * 2, 0.0f, 1.0f); });
    vignette->soft = true;
    const PicturePtr ring = Radial([](float r) { return r > 0.6f && r < 0.95f ? 1.0f : 0.0f; });
    const PicturePtr button = Radial([](float r) { return r < 1 ? 1.0f : 0.0f; });
    Scene scene(1);
    scene.Build([&] {
        GameObject* canvas = testing::CanvasOverBackdrop(scene, Color(0.2f, 0.3f, 0.5f, 1));
        auto image = [&](const char* name, const PicturePtr& picture, Vec2 from, Vec2 to) {
            GameObject* o = scene.CreateObject(name, canvas);
            auto* rt = o->AddComponent<ui::RectTransform>();
            rt->SetAnchors(from, to);
            rt->sizeDelta = {0, 0};
            auto* i = o->AddComponent<ui::Image>();
            i->picture = picture;
            return i;
        };
        image("Vignette", vignette, {0, 0}, {1, 1});
        ui::Text* label = image("Ring", ring, {0.05f, 0.05f}, {0.95f, 0.95f})->gameObject().AddComponent<ui::Text>("Ring");
        label->fontSize = 200;
        label->alignment = ui::TextAlignment::UpperCenter;
        ui::Image* sliced = image("Button", button, {0.3f, 0.4f}, {0.7f, 0.6f});
        sliced->type = ui::Image::Type::Sliced;
        sliced->border = {20, 20, 20, 20};
        sliced->borderScale = 1.5f;
        ui::Text* text = sliced->gameObject().AddComponent<ui::Text>("Go");
        text->fontSize = 300;
        text->effect = ui::Text::Effect::Outline;
        text->effectColor = Color(0, 0, 0, 1);
        text->effectDistance = 20;
    });
    struct Case {
        const char* what;
        DrawingDriver driver;
        bool shortcuts;
    } cases[] = {
        {"a software rasteriser", {true, true}, true},
        {"a GPU", {false, true}, false},
        {"a software rasteriser with the shortcuts off", {true, false}, false},
    };
    std::vector<Picture> frames;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renderer.driver = c.driver;
        const int outlinesBefore = renderer.screenLayer().outlines().bakes();
        Renderer::Stats last;
        for (int frame = 0; frame < 3; ++frame) {
            if (frame == 2) frames.push_back(testing::DrawnFrame(*window, renderer, scene));
            else testing::DrawnFrame(*window, renderer, scene);
            last = renderer.lastFrame();
        }
        EXPECT_EQ(last.coarseImages, c.shortcuts ? 1 : 0);
        EXPECT_EQ(last.ringBands, c.shortcuts ? 1 : 0);
        EXPECT_EQ(last.bakedSlices, c.shortcuts ? 1 : 0);
        EXPECT_EQ(renderer.screenLayer().outlines().bakes() > outlinesBefore, c.shortcuts);
    }
    // A soft vignette's coarse colours are what differ most.
    EXPECT_LE(testing::LargestDifference(frames[0], frames[1]), 24);
    EXPECT_EQ(testing::LargestDifference(frames[1], frames[2]), 0) << "the plain way on both";
}

}  // namespace
}  // namespace engine
