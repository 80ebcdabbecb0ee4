#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/gl/DrawingTest.h"  // tests/engine/gl
#include "engine/gl/DrawnFrame.h"  // tests/engine/gl
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/gl/Renderer.h"
#include "engine/render/TextureBuilder.h"
#include "engine/gl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Inside scene.Build: a camera whose whole view is a green box, clearing as told (to red).
void ViewOfAGreenBox(Scene& scene, CameraClear clear) {
    GameObject* cam = scene.CreateObject("View");
    cam->transform().SetPosition({0, 0, -5});
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = clear;
    camera->backgroundColor = Color(1, 0, 0, 1);
    auto paint = std::make_shared<Material>("Green", MaterialKind::Unlit);
    paint->color = Color(0, 1, 0, 1);
    scene.CreateObject("Box")->AddComponent<MeshRenderer>(MeshBuilder::Box({40, 40, 1}), paint);
}

using SceneCover = testing::DrawingTest<100, 200>;

// A camera filling a 100 x 200 window with a green box, and an image marked as covering the
// scene: the rows the camera leaves to it, and what the frame shows at the bottom, the middle
// and the top.
TEST_F(SceneCover, CamerasLeaveOutTheRowsAnOpaqueStripAcrossTheWindowCovers) {
    Renderer& renderer = *renderer_;

    const Color grey(0.5f, 0.5f, 0.5f, 1);
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax;
        float alpha = 1, groupAlpha = 1;
        bool picture = false, marked = true, onCanvas = true;
        int bottom, top;  // rows left out
    } cases[] = {
        {"a strip along the bottom", {0, 0}, {1, 0.25f}, 1, 1, false, true, true, 50, 0},
        {"a strip along the top", {0, 0.9f}, {1, 1}, 1, 1, false, true, true, 0, 20},
        {"the whole window", {0, 0}, {1, 1}, 1, 1, false, true, true, 200, 0},
        {"see-through", {0, 0}, {1, 0.25f}, 0.9f, 1, false, true, true, 0, 0},
        {"in a fading group", {0, 0}, {1, 0.25f}, 1, 0.5f, false, true, true, 0, 0},
        {"not right across", {0, 0}, {0.9f, 0.25f}, 1, 1, false, true, true, 0, 0},
        {"off the edge", {0, 0.1f}, {1, 0.3f}, 1, 1, false, true, true, 0, 0},
        {"with a picture", {0, 0}, {1, 0.25f}, 1, 1, true, true, true, 0, 0},
        {"not marked", {0, 0}, {1, 0.25f}, 1, 1, false, false, true, 0, 0},
        {"on no canvas", {0, 0}, {1, 0.25f}, 1, 1, false, true, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene(1);
        scene.Build([&] {
            GameObject* canvas = testing::EmptyCanvas(scene);
            GameObject* strip = scene.CreateObject("Strip", c.onCanvas ? canvas : nullptr);
            auto* rt = strip->AddComponent<ui::RectTransform>();
            rt->SetAnchors(c.anchorMin, c.anchorMax);
            rt->sizeDelta = {0, 0};
            strip->AddComponent<ui::DisplayGroup>()->alpha = c.groupAlpha;
            auto* image = strip->AddComponent<ui::Image>();
            image->color = Color(grey.r, grey.g, grey.b, c.alpha);
            if (c.picture) image->picture = TextureBuilder::SoftDot(8);
            image->coversScene = c.marked;

            ViewOfAGreenBox(scene, CameraClear::SolidColor);
        });
        const Picture shot = testing::DrawnFrame(*window, renderer, scene);
        EXPECT_EQ(renderer.coveredRows().bottom, c.bottom);
        EXPECT_EQ(renderer.coveredRows().top, c.top);
        // Whatever the camera left out, the strip paints: no row shows the camera's clear.
        for (int y = 0; y < shot.height && c.onCanvas; y += 3) {
            const Color p = shot.GetPixel(50, y);
            EXPECT_LT(p.r, 0.6f) << "row " << y;
            EXPECT_TRUE(p.g > 0.45f) << "row " << y;
        }
    }
}

// A strip of one colour at the bottom, an image drawn before it reaching into its rows and one
// drawn after it on top of it. When no camera paints colour, the frame's clear lays the strip;
// the frame must look the same either way.
TEST_F(SceneCover, AStripOfOneColourIsLaidByTheClearWhenNoCameraPaintsColour) {
    Renderer& renderer = *renderer_;

    const Color green(0, 1, 0, 1), slate(0.3f, 0.45f, 0.6f, 1), blue(0, 0, 1, 1), yellow(1, 1, 0, 1);
    struct Case {
        const char* what;
        CameraClear clear;
        Color topStrip;  // a second strip along the top; alpha 0: none
        bool cameraAmongCanvases;
        bool byClear;
    } cases[] = {
        {"a depth-only camera", CameraClear::DepthOnly, Color::Clear(), false, true},
        {"a camera that clears colour", CameraClear::SolidColor, Color::Clear(), false, false},
        {"a second strip of the same colour", CameraClear::DepthOnly, slate, false, true},
        {"a second strip of another colour", CameraClear::DepthOnly, blue, false, false},
        {"a camera among the canvases", CameraClear::DepthOnly, Color::Clear(), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene(1);
        scene.Build([&] {
            GameObject* canvas = testing::EmptyCanvas(scene);
            auto box = [&](const char* name, Vec2 from, Vec2 to, Color colour, bool covers) {
                GameObject* o = scene.CreateObject(name, canvas);
                auto* rt = o->AddComponent<ui::RectTransform>();
                rt->SetAnchors(from, to);
                rt->sizeDelta = {0, 0};
                auto* image = o->AddComponent<ui::Image>();
                image->color = colour;
                image->coversScene = covers;
            };
            box("Before", {0.1f, 0}, {0.4f, 0.5f}, blue, false);
            box("Strip", {0, 0}, {1, 0.25f}, slate, true);
            if (c.topStrip.a > 0) box("TopStrip", {0, 0.9f}, {1, 1}, c.topStrip, true);
            box("After", {0.6f, 0.1f}, {0.9f, 0.2f}, yellow, false);

            ViewOfAGreenBox(scene, c.clear);
            if (c.cameraAmongCanvases) {
                auto* under = scene.CreateObject("Under")->AddComponent<Camera>();
                under->canvasOrder = -100;
                under->clearFlags = CameraClear::DepthOnly;
                under->cullingMask = 0;
            }
        });
        // Only a software rasteriser gets the strips laid by the clear and the rows left out; a
        // GPU clears in full, and the frame is the same.
        Picture shots[2];
        for (bool software : {true, false}) {
            renderer.driver = DrawingDriver{software, true};
            const Picture shot = shots[software] = testing::DrawnFrame(*window, renderer, scene);
            EXPECT_EQ(renderer.coveredRows().byClear, software && c.byClear);
            if (!software) {
                EXPECT_EQ(renderer.coveredRows().bottom, 0);
            }
            auto expect = [&](int x, int y, Color want, const char* where) {
                const Color p = shot.GetPixel(x, y);
                EXPECT_NEAR(p.r, want.r, 0.02f) << where;
                EXPECT_NEAR(p.g, want.g, 0.02f) << where;
                EXPECT_NEAR(p.b, want.b, 0.02f) << where;
            };
            expect(50, 100, green, "the camera's view");
            expect(25, 120, blue, "the image before the strip, above it");
            expect(25, 175, slate, "the image before the strip, in its rows");
            expect(75, 170, yellow, "the image after the strip");
            expect(75, 190, slate, "the strip");
            expect(50, 5, c.topStrip.a > 0 ? c.topStrip : green, "the top rows");
        }
        EXPECT_LE(testing::LargestDifference(shots[0], shots[1]), 1);
    }
}

}  // namespace
}  // namespace engine
