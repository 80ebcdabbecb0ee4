#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/gl/DrawingTest.h"  // tests/engine/gl
#include "engine/gl/DrawnFrame.h"  // tests/engine/gl
#include "engine/gl/Renderer.h"
#include "engine/gl/Window.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using BakedOutlines = testing::DrawingTest<240, 160>;

// An outlined text drawn from baked glyph outlines looks as it does drawn as copies, for a thin
// outline (eight copies) and a wide one (twelve), a see-through outline colour, a bold text (its
// two fill copies baked too), and a text of more new glyphs than a frame bakes: those frames draw
// copies, and the bakes catch up.
TEST_F(BakedOutlines, BakedOutlinesLookLikeTheCopiesTheyStandFor) {
    Renderer& renderer = *renderer_;
    ScreenLayer& layer = renderer.screenLayer();

    struct Case {
        const char* text;
        float fontSize, distance;  // layout units; about 0.12 pixels each on this screen
        Color edge;
        bool bold = false;
    } cases[] = {
        {"x3", 260, 12, Color(0.9f, 0.1f, 0.1f, 1)},
        {"10", 330, 26, Color(0.04f, 0.05f, 0.12f, 0.9f), true},
        {"0123456789", 150, 20, Color(0.9f, 0.1f, 0.1f, 0.9f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Scene scene(1);
        scene.Build([&] {
            GameObject* canvas = testing::CanvasOverBackdrop(scene, Color(0.2f, 0.6f, 0.3f, 1));
            GameObject* label = scene.CreateObject("Label", canvas);
            auto* rt = label->AddComponent<ui::RectTransform>();
            rt->SetSize({1900, 1000});
            rt->SetAnchoredPosition({3.3f, -2.7f});  // off whole pixels
            ui::Text* text = label->AddComponent<ui::Text>(c.text);
            text->fontSize = c.fontSize;
            text->effect = ui::Text::Effect::Outline;
            text->effectColor = c.edge;
            text->effectDistance = c.distance;
            text->bold = c.bold;
        });
        renderer.driver.shortcuts = false;
        const Picture copies = testing::DrawnFrame(*window, renderer, scene);
        renderer.driver.shortcuts = true;
        const int before = layer.outlines().bakes();
        const std::size_t glyphs = std::string(c.text).size() * (c.bold ? 2 : 1);  // outline, and fill when bold
        int frames = 0;
        while (layer.outlines().bakes() - before < static_cast<int>(glyphs) && frames < 10) {
            EXPECT_LE(testing::LargestDifference(testing::DrawnFrame(*window, renderer, scene), copies), 4) << "frame " << frames;
            ++frames;
        }
        // Asked for first, then baked up to four a frame.
        EXPECT_EQ(frames, 1 + static_cast<int>((glyphs + GlyphOutlines::kBakesPerFrame - 1) / GlyphOutlines::kBakesPerFrame));
        const Picture baked = testing::DrawnFrame(*window, renderer, scene);
        EXPECT_LE(testing::LargestDifference(baked, copies), 4);
        EXPECT_EQ(layer.outlines().bakes() - before, static_cast<int>(glyphs)) << "a baked outline is drawn again, not baked again";
    }
}

}  // namespace
}  // namespace engine
