#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Ground.h"
#include "engine/gl/DrawingTest.h"  // tests/engine/gl
#include "engine/gl/DrawnFrame.h"  // tests/engine/gl
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/TestDisplay.h"  // tests/engine/gl
#include "engine/gl/Window.h"

namespace engine {
namespace {

TEST(Mesh, HasUniformFacesOnlyWhenEveryTriangleHasOneNormalAndOneColour) {
    MeshPtr plane = MeshBuilder::Plane(4, 4, 3);
    EXPECT_TRUE(plane->HasUniformFaces()) << "flat, and white without colours";
    struct Case {
        const char* what;
        bool colourCorner, bendCorner, uniform;
    } cases[] = {
        {"one colour a face", false, false, true},
        {"a corner of another colour", true, false, false},
        {"a corner bent off the face's normal", false, true, false},
    };
    for (const Case& c : cases) {
        Mesh m = *plane;
        m.colors.assign(m.positions.size(), Color(0.2f, 0.6f, 0.3f, 1));
        if (c.colourCorner) m.colors[m.indices[4]] = Color(0.9f, 0.6f, 0.3f, 1);
        if (c.bendCorner) m.normals[m.indices[4]] = math::Normalized(Vec3(0.3f, 1, 0));
        EXPECT_EQ(m.HasUniformFaces(), c.uniform) << c.what;
    }
}

TEST(Camera, TellsHowFarThePlaneItSeesLies) {
    Scene scene;
    Camera* cam = nullptr;
    scene.Build([&] { cam = scene.CreateObject("Camera")->AddComponent<Camera>(); });
    cam->transform().SetPosition({0, 20, 0});
    cam->fieldOfView = 60;
    const float portrait = 450.0f / 800;
    const Vec4 square(-100, -100, 100, 100);
    cam->transform().SetRotation(math::Euler(90, 0, 0));
    ASSERT_TRUE(cam->FarthestOnPlane(portrait, 0, square));
    EXPECT_NEAR(*cam->FarthestOnPlane(portrait, 0, square), 20, 1e-3f) << "looking straight down, all of it lies at the height";
    EXPECT_NEAR(*cam->FarthestOnPlane(portrait, -10), 30, 1e-3f) << "a plane farther down";
    // Pitched 60 degrees down, the picture's top edge looks 30 degrees down: the ground there is
    // 40 along the ray, and cos 30 of that along the view.
    cam->transform().SetRotation(math::Euler(60, 0, 0));
    ASSERT_TRUE(cam->FarthestOnPlane(portrait, 0, square));
    EXPECT_NEAR(*cam->FarthestOnPlane(portrait, 0, square), 40 * std::cos(math::kPi / 6), 1e-2f);
    EXPECT_FALSE(cam->FarthestOnPlane(portrait, 0, Vec4(-100, -100, 100, 20))) << "the square ends short of the view";
}

using GroundFog = testing::DrawingTest<120, 160>;

// A camera looking straight down on a green ground 10 below it, with the fog starting
// nearer or farther than that: the ground is fogged only when the fog reaches it, and otherwise
// drawn in its own colour to the last bit, as with no fog at all.
TEST_F(GroundFog, FogsTheGroundOnlyWhenTheFogReachesIt) {

    Scene scene(1);
    RenderSettings* settings = nullptr;
    Camera* cam = nullptr;
    const Color green(0.2f, 0.6f, 0.3f, 1);
    scene.Build([&] {
        settings = &scene.AddSystem<RenderSettings>();
        settings->fogColor = Color(1, 0, 0, 1);
        settings->fogEndDistance = 15;
        GameObject* c = scene.CreateObject("Camera");
        c->transform().SetPosition({0, 10, 0});
        c->transform().SetRotation(math::Euler(90, 0, 0));
        cam = c->AddComponent<Camera>();
        cam->clearFlags = CameraClear::SolidColor;
        cam->backgroundColor = Color(0, 0, 1, 1);
        auto mat = std::make_shared<Material>("Ground", MaterialKind::Unlit);
        mat->color = green;
        GameObject* ground = scene.CreateObject("Ground");
        ground->AddComponent<Ground>();
        ground->AddComponent<MeshRenderer>(MeshBuilder::Plane(100, 100, 8), mat);
    });
    struct Case {
        const char* what;
        bool fog;
        float fogStart;
        float red;  // at the picture's middle
    } cases[] = {
        {"no fog", false, 5, green.r},
        {"fog from 12, beyond the ground", true, 12, green.r},
        {"fog from 5 to 15, halfway at the ground", true, 5, 0.5f * (green.r + 1)},
    };
    for (bool software : {true, false}) {
        renderer_->driver = DrawingDriver{software, true};
        for (const Case& c : cases) {
            settings->fog = c.fog;
            settings->fogStartDistance = c.fogStart;
            const Picture shot = testing::DrawnFrame(*window, *renderer_, scene);
            const Color mid = shot.GetPixel(shot.width / 2, shot.height / 2);
            EXPECT_NEAR(mid.r, c.red, 1.5f / 255) << c.what << (software ? "" : " (plain)");
            EXPECT_NEAR(mid.b, c.fog && c.fogStart < 10 ? 0.5f * green.b : green.b, 1.5f / 255) << c.what << ": not the clear";
        }
    }
}

// Painted without depth, the ground lets what reaches under it show through: a blue post from
// 2 above the ground to 8 under it, seen from 10 above, shows its side down to 18 away. The fog
// (from 12, full at 15) may be left out only when nothing drawn reaches it, so that side is
// fogged.
TEST_F(GroundFog, FogsWhatReachesUnderTheGroundAsFarAsItLies) {
    renderer_->driver = DrawingDriver{true, true};

    Scene scene(1);
    scene.Build([&] {
        auto& settings = scene.AddSystem<RenderSettings>();
        settings.fog = true;
        settings.fogColor = Color(1, 0, 0, 1);
        settings.fogStartDistance = 12;
        settings.fogEndDistance = 15;
        GameObject* c = scene.CreateObject("Camera");
        c->transform().SetPosition({0, 10, 0});
        c->transform().SetRotation(math::Euler(90, 0, 0));
        c->AddComponent<Camera>()->clearFlags = CameraClear::SolidColor;
        auto paint = [](Color colour) {
            auto m = std::make_shared<Material>("Paint", MaterialKind::Unlit);
            m->color = colour;
            return m;
        };
        GameObject* ground = scene.CreateObject("Ground");
        ground->AddComponent<Ground>();
        ground->AddComponent<MeshRenderer>(MeshBuilder::Plane(100, 100, 8), paint(Color(0.2f, 0.6f, 0.3f, 1)));
        GameObject* post = scene.CreateObject("Post");
        post->transform().SetPosition({3, -3, 0});
        post->AddComponent<MeshRenderer>(MeshBuilder::Box({1, 10, 1}), paint(Color(0, 0, 1, 1)));
    });
    const Picture shot = testing::DrawnFrame(*window, *renderer_, scene);
    // The post's near side at 16 away: 2.5 / 16 of the focal length (80 / tan 30) right of the
    // middle. Fog is worked out per vertex, so there it is 0.8 of the way from the side's top
    // corners (8 away, none) to its bottom ones (18 away, full).
    const int off = static_cast<int>(std::lround(2.5f / 16 * 80 / std::tan(math::kPi / 6)));
    const Color side = shot.GetPixel(shot.width / 2 + off, shot.height / 2);
    EXPECT_NEAR(side.r, 0.8f, 0.1f) << "fogged";
    EXPECT_NEAR(side.b, 0.2f, 0.1f);
}

}  // namespace
}  // namespace engine
