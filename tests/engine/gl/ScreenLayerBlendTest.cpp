#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/gl/DrawnFrame.h"  // tests/engine/gl
#include "engine/gl/Renderer.h"
#include "engine/gl/TestDisplay.h"  // tests/engine/gl
#include "engine/gl/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Plain fills at full alpha are drawn without blending, and blending comes back for what is drawn
// after them: over a white backdrop (itself an opaque fill), a see-through blue, a solid red, then
// a see-through green over the red.
TEST(ScreenLayer, BlendsSeeThroughFillsBeforeAndAfterAnOpaqueOne) {
    testing::TestDisplay display;
    std::string error;
    auto window = Window::Open(WindowOptions{120, 160, "Pursuit test", false}, error);
    if (!window) GTEST_SKIP() << "no window could be opened on " << display.kind() << ": " << error;
    Renderer renderer(*window);
    ASSERT_TRUE(renderer.ok()) << renderer.error();

    Scene scene(1);
    scene.Build([&] {
        GameObject* canvas = testing::CanvasOverBackdrop(scene, Color::White());
        auto fill = [&](const char* name, Vec2 from, Vec2 to, Color colour) {
            GameObject* o = scene.CreateObject(name, canvas);
            auto* rt = o->AddComponent<ui::RectTransform>();
            rt->SetAnchors(from, to);
            rt->sizeDelta = {0, 0};
            o->AddComponent<ui::Image>()->color = colour;
        };
        fill("Blue", {0, 0}, {0.5f, 1}, Color(0, 0, 1, 0.5f));
        fill("Red", {0.5f, 0}, {1, 1}, Color(1, 0, 0, 1));
        fill("Green", {0.5f, 0}, {1, 0.5f}, Color(0, 1, 0, 0.5f));
    });
    const Picture shot = testing::DrawnFrame(*window, renderer, scene);
    struct Case {
        const char* what;
        float x, y;  // fractions of the picture, from its top-left
        Color expected;
    } cases[] = {
        {"blue over white", 0.25f, 0.5f, Color(0.5f, 0.5f, 1, 1)},
        {"solid red", 0.75f, 0.25f, Color(1, 0, 0, 1)},
        {"green over red", 0.75f, 0.75f, Color(0.5f, 0.5f, 0, 1)},
    };
    for (const Case& c : cases) {
        const Color got = shot.GetPixel(static_cast<int>(c.x * shot.width), static_cast<int>(c.y * shot.height));
        EXPECT_NEAR(got.r, c.expected.r, 2.0f / 255) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, 2.0f / 255) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, 2.0f / 255) << c.what;
    }
}

}  // namespace
}  // namespace engine
