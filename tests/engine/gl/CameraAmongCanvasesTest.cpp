#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/gl/DrawingTest.h"  // tests/engine/gl
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/DrawnFrame.h"  // tests/engine/gl
#include "engine/gl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// A red backdrop canvas (order 1), a camera showing a green box in the middle, and a canvas
// (order 3) with a blue square over the box's centre.
struct Layers {
    Camera* camera = nullptr;
};

Layers BuildLayers(Scene& scene) {
    Layers l;
    scene.Build([&] {
        ui::UiSystem::Ensure(scene);
        auto canvas = [&](const char* name, int order) {
            GameObject* c = scene.CreateObject(name);
            c->AddComponent<ui::RectTransform>();
            c->AddComponent<ui::Canvas>()->sortOrder = order;
            return c;
        };
        auto image = [&](GameObject* parent, Vec2 size, Color colour) {
            GameObject* o = scene.CreateObject("Image", parent);
            auto* rt = o->AddComponent<ui::RectTransform>();
            if (size.x <= 0) rt->Stretch(); else rt->SetSize(size);
            o->AddComponent<ui::Image>()->color = colour;
        };
        image(canvas("Backdrop", 1), {0, 0}, Color(1, 0, 0, 1));
        image(canvas("Front", 3), {200, 200}, Color(0, 0, 1, 1));

        GameObject* cam = scene.CreateObject("View");
        cam->transform().SetPosition({0, 0, -5});
        l.camera = cam->AddComponent<Camera>();
        l.camera->clearFlags = CameraClear::DepthOnly;
        auto paint = std::make_shared<Material>("Green", MaterialKind::Unlit);
        paint->color = Color(0, 1, 0, 1);
        scene.CreateObject("Box")->AddComponent<MeshRenderer>(MeshBuilder::Box({2, 2, 2}), paint);
    });
    return l;
}

using CameraAmongCanvases = testing::DrawingTest<200, 200>;

// The camera drawn between the two canvases covers the backdrop and is covered by the front; a
// camera without a place among the canvases is drawn under all of them.
TEST_F(CameraAmongCanvases, DrawsBetweenTheCanvasesBelowAndAboveItsOrder) {
    Renderer& renderer = *renderer_;
    Scene scene(1);
    Layers l = BuildLayers(scene);

    auto frame = [&] { return testing::DrawnFrame(*window, renderer, scene); };
    auto near = [](Color c, float r, float g, float b) {
        return std::abs(c.r - r) < 0.1f && std::abs(c.g - g) < 0.1f && std::abs(c.b - b) < 0.1f;
    };

    for (int order : {2, 1}) {  // a tie with the backdrop's order also draws over it
        l.camera->canvasOrder = order;
        Picture pic = frame();
        const int w = pic.width, h = pic.height;
        EXPECT_TRUE(near(pic.GetPixel(w / 2, h / 2), 0, 0, 1)) << "front canvas on top, order " << order;
        EXPECT_TRUE(near(pic.GetPixel(w / 2 + w / 8, h / 2), 0, 1, 0)) << "the box over the backdrop, order " << order;
        EXPECT_TRUE(near(pic.GetPixel(3, 3), 1, 0, 0)) << "the backdrop around the box, order " << order;
    }

    l.camera->canvasOrder = 3;  // over both canvases
    Picture pic = frame();
    EXPECT_TRUE(near(pic.GetPixel(pic.width / 2, pic.height / 2), 0, 1, 0));

    l.camera->canvasOrder.reset();  // under every canvas: the backdrop hides the box
    pic = frame();
    EXPECT_TRUE(near(pic.GetPixel(pic.width / 2 + pic.width / 8, pic.height / 2), 1, 0, 0));
}

}  // namespace
}  // namespace engine
