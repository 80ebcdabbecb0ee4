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
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Pixels of a frame near a colour, and the bounding box of them.
struct Found {
    int count = 0;
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
};
Found Near(const Picture& pic, float r, float g, float b) {
    Found f;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            Color c = pic.GetPixel(x, y);
            if (std::abs(c.r - r) > 0.15f || std::abs(c.g - g) > 0.15f || std::abs(c.b - b) > 0.15f) continue;
            ++f.count;
            f.minX = std::min(f.minX, x);
            f.minY = std::min(f.minY, y);
            f.maxX = std::max(f.maxX, x);
            f.maxY = std::max(f.maxY, y);
        }
    return f;
}

using ScreenTextEffects = testing::DrawingTest<200, 200>;

// A white text over a blue backdrop: its outline (red) shows round every side of the glyphs, its
// shadow only below and to the right, and a plain text has neither.
TEST_F(ScreenTextEffects, OutlineAndShadowDrawUnderTheText) {
    Renderer& renderer = *renderer_;
    Scene scene(1);
    ui::Text* text = nullptr;
    scene.Build([&] {
        GameObject* canvas = testing::CanvasOverBackdrop(scene, Color(0, 0, 1, 1));
        GameObject* label = scene.CreateObject("Label", canvas);
        label->AddComponent<ui::RectTransform>()->SetSize({1000, 600});
        text = label->AddComponent<ui::Text>("HH");
        text->fontSize = 400;
        text->effectColor = Color(1, 0, 0, 1);
        text->effectDistance = 40;  // 6 pixels on this 200-pixel screen
    });
    auto frame = [&] { return testing::DrawnFrame(*window, renderer, scene); };

    Picture plain = frame();
    Found white = Near(plain, 1, 1, 1);
    ASSERT_GT(white.count, 100) << "the text itself draws";
    EXPECT_EQ(Near(plain, 1, 0, 0).count, 0);

    text->effect = ui::Text::Effect::Outline;
    Picture outlined = frame();
    Found rim = Near(outlined, 1, 0, 0);
    EXPECT_GT(rim.count, 100);
    // The outline goes under the text: the glyphs keep their pixels (bar a few at their soft edges).
    EXPECT_NEAR(Near(outlined, 1, 1, 1).count, white.count, white.count / 10);
    EXPECT_LT(rim.minX, white.minX - 3);
    EXPECT_GT(rim.maxX, white.maxX + 3);
    EXPECT_LT(rim.minY, white.minY - 3);
    EXPECT_GT(rim.maxY, white.maxY + 3);

    text->effect = ui::Text::Effect::Shadow;
    Found shadow = Near(frame(), 1, 0, 0);
    EXPECT_GT(shadow.count, 100);
    EXPECT_GE(shadow.minX, white.minX + 3);  // picture rows run top to bottom: below is larger y
    EXPECT_GE(shadow.minY, white.minY + 3);
}

}  // namespace
}  // namespace engine
