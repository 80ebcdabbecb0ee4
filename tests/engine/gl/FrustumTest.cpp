#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Ground.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/DrawnFrame.h"  // tests/engine/gl
#include "engine/gl/TestDisplay.h"  // tests/engine/gl
#include "engine/gl/Window.h"

namespace engine {
namespace {

// A camera at the origin looking along +z, 60 degrees high, square: at distance 10 the view
// reaches 10 * tan(30) = 5.77 to each side.
const float kHalfWidthAt10 = 10 * std::tan(glm::radians(30.0f));

Frustum SquareView() {
    Scene scene(1);
    Camera* cam = scene.CreateObject("Cam")->AddComponent<Camera>();
    return Frustum::FromViewProjection(cam->ProjectionMatrix(1) * cam->ViewMatrix());
}

Bounds Cube(Vec3 centre, float half) { return {centre - Vec3(half), centre + Vec3(half)}; }

TEST(Frustum, KeepsWhatReachesIntoTheViewAndDropsWhatLiesWhollyOutside) {
    const Frustum f = SquareView();
    struct Case {
        const char* what;
        Bounds box;
        bool kept;
    } cases[] = {
        {"in the middle", Cube({0, 0, 10}, 1), true},
        {"a sliver inside the right edge", Cube({kHalfWidthAt10 + 0.9f, 0, 10}, 1), true},
        {"a sliver inside the top edge", Cube({0, kHalfWidthAt10 + 0.9f, 10}, 1), true},
        {"just beyond the right edge", Cube({kHalfWidthAt10 + 2.5f, 0, 10}, 1), false},
        {"just beyond the bottom edge", Cube({0, -kHalfWidthAt10 - 2.5f, 10}, 1), false},
        {"behind the camera", Cube({0, 0, -5}, 1), false},
        {"round the camera", Cube({0, 0, 0}, 1), true},
        {"crossing the near plane", Cube({0, 0, 0.3f}, 0.1f), true},
        {"beyond the far plane", Cube({0, 0, 1010}, 5), false},
        {"crossing the far plane", Cube({0, 0, 1000}, 5), true},
        {"a ground plane under everything", Bounds{{-150, -2, -150}, {150, -2, 150}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(f.Intersects(c.box), c.kept) << c.what;
}

TEST(Frustum, WorldBoundsHoldTheMovedTurnedAndScaledBox) {
    const Bounds unit{{-1, -1, -1}, {1, 1, 1}};
    Mat4 model = glm::translate(Mat4(1.0f), Vec3(5, 0, 0)) * glm::rotate(Mat4(1.0f), glm::radians(45.0f), Vec3(0, 1, 0)) *
                 glm::scale(Mat4(1.0f), Vec3(2, 1, -1));  // mirrored on z as well
    const Bounds w = Frustum::WorldBounds(unit, model);
    // Every corner of the moved box is inside the world bounds.
    for (int i = 0; i < 8; ++i) {
        Vec3 corner(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        Vec3 p = Vec3(model * Vec4(corner, 1));
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(p[k], w.min[k] - 1e-4f);
            EXPECT_LE(p[k], w.max[k] + 1e-4f);
        }
    }
    EXPECT_NEAR(w.min.y, -1, 1e-4f);
    EXPECT_NEAR(w.max.x, 5 + 3 * std::sqrt(0.5f), 1e-4f);  // (2 + 1) * cos 45 to each side
}

class Drawn : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window_ = Window::Open(WindowOptions{200, 200, "Pursuit test", false}, error);
        if (!window_) GTEST_SKIP() << "no window could be opened on " << display_.kind() << ": " << error;
        renderer_ = std::make_unique<Renderer>(*window_);
        ASSERT_TRUE(renderer_->ok()) << renderer_->error();
    }
    void TearDown() override { renderer_.reset(); }

    Picture Frame(Scene& scene) { return testing::DrawnFrame(*window_, *renderer_, scene); }
    static MaterialPtr Paint(Color c, bool transparent = false) {
        auto m = std::make_shared<Material>("Paint", MaterialKind::Unlit);
        m->color = c;
        m->transparent = transparent;
        return m;
    }
    static void Add(Scene& scene, Vec3 at, float size, MaterialPtr paint) {
        GameObject* o = scene.CreateObject("Box");
        o->transform().SetPosition(at);
        o->AddComponent<MeshRenderer>(MeshBuilder::Box({size, size, size}), std::move(paint));
    }
    static void AddCamera(Scene& scene) {
        Camera* cam = scene.CreateObject("Cam")->AddComponent<Camera>();
        cam->clearFlags = CameraClear::SolidColor;
        cam->backgroundColor = Color(0, 0, 0, 1);
    }
    static bool Near(Color c, float r, float g, float b) {
        return std::abs(c.r - r) < 0.06f && std::abs(c.g - g) < 0.06f && std::abs(c.b - b) < 0.06f;
    }

    testing::TestDisplay display_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
};

// A box reaching a little way into the view from the right is drawn up to the window's edge; one
// just beyond it is culled and leaves the background.
TEST_F(Drawn, ABoxAtTheEdgeOfTheViewIsDrawnAndOneBeyondItIsCulled) {
    Scene scene(1);
    scene.Build([&] {
        AddCamera(scene);
        Add(scene, {kHalfWidthAt10 + 0.9f, 0, 10}, 2, Paint(Color(0, 1, 0, 1)));
        Add(scene, {-kHalfWidthAt10 - 2.5f, 0, 10}, 2, Paint(Color(1, 0, 0, 1)));
    });
    Picture pic = Frame(scene);
    EXPECT_TRUE(Near(pic.GetPixel(pic.width - 1, pic.height / 2), 0, 1, 0));
    EXPECT_TRUE(Near(pic.GetPixel(pic.width - 30, pic.height / 2), 0, 0, 0)) << "only a sliver is in view";
    EXPECT_TRUE(Near(pic.GetPixel(0, pic.height / 2), 0, 0, 0));
    EXPECT_EQ(renderer_->lastFrame().culled, 1);
    EXPECT_EQ(renderer_->lastFrame().meshes, 1);
}

// The ground hides what lies wholly under it, so a camera above it leaves that out, meshes
// and particles alike, on every driver; what stands on it shows over it, painted without depth
// on a software rasteriser or not.
TEST_F(Drawn, WhatLiesUnderTheGroundIsLeftOutAndWhatStandsOnItShows) {
    Scene scene(1);
    ParticleSystem* sparks = nullptr;
    scene.Build([&] {
        AddCamera(scene);
        GameObject* ground = scene.CreateObject("Ground");
        ground->transform().SetPosition({0, -1, 20});
        ground->AddComponent<Ground>()->height = -1;
        ground->AddComponent<MeshRenderer>(MeshBuilder::Plane(40, 40, 4), Paint(Color(1, 1, 1, 1)));
        Add(scene, {0, 0, 20}, 2, Paint(Color(1, 0, 0, 1)));   // standing on it
        Add(scene, {0, -4, 20}, 2, Paint(Color(0, 1, 0, 1)));  // under it
        GameObject* fx = scene.CreateObject("Sparks");
        fx->transform().SetPosition({0, -4, 20});
        sparks = fx->AddComponent<ParticleSystem>();
        sparks->rateOverTime = 0;
        sparks->startSpeed = 0;
    });
    // The box under the ground lies 4 / 20 of the way down at 20 along the view, in fractions of
    // tan 30 of the half-height (the picture's rows run down).
    const int under = 100 + static_cast<int>(0.2f / std::tan(glm::radians(30.0f)) * 100), box = 100;
    Picture frames[2];
    for (bool software : {true, false}) {
        renderer_->driver = DrawingDriver{software, true};
        sparks->Emit(3);
        frames[software] = Frame(scene);
        const Picture& pic = frames[software];
        EXPECT_TRUE(Near(pic.GetPixel(pic.width / 2, box), 1, 0, 0)) << software;
        EXPECT_TRUE(Near(pic.GetPixel(pic.width / 2, under), 1, 1, 1)) << "the ground, not what is under it";
        EXPECT_EQ(renderer_->lastFrame().culled, 1);
        EXPECT_EQ(renderer_->lastFrame().particles, 0);
    }
    EXPECT_LE(testing::LargestDifference(frames[0], frames[1]), 2);
    scene.Find("Ground")->SetActive(false);
    Frame(scene);
    EXPECT_EQ(renderer_->lastFrame().culled, 0) << "with no ground, nothing is hidden";
    EXPECT_GT(renderer_->lastFrame().particles, 0);
}

// Opaque boxes drawn nearest first with their depth laid down beforehand, and transparent ones
// over them back to front, give the same picture whatever order the scene holds them in: a near
// small box over a far big one, a half-transparent red box in front of both, and a blue one hidden
// behind the big box.
TEST_F(Drawn, TheOrderOfTheSceneDoesNotChangeThePicture) {
    const std::function<void(Scene&)> parts[] = {
        [](Scene& s) { Add(s, {0, 0, 20}, 2, Paint(Color(0, 0, 1, 0.8f), true)); },
        [](Scene& s) { Add(s, {0, 0, 12}, 8, Paint(Color(1, 1, 1, 1))); },
        [](Scene& s) { Add(s, {0, 0, 6}, 1, Paint(Color(1, 1, 0, 1))); },
        [](Scene& s) { Add(s, {0.6f, 0, 4}, 1.5f, Paint(Color(1, 0, 0, 0.5f), true)); },
    };
    auto draw = [&](bool reversed) {
        Scene scene(1);
        scene.Build([&] {
            AddCamera(scene);
            for (int i = 0; i < 4; ++i) parts[reversed ? 3 - i : i](scene);
        });
        return Frame(scene);
    };
    // Opaque draws go nearest first on a software rasteriser and by state first on a GPU: the
    // same picture either way.
    Picture first;
    for (bool software : {true, false}) {
        renderer_->driver = DrawingDriver{software, true};
        Picture forward = draw(false), backward = draw(true);
        const int cx = forward.width / 2, cy = forward.height / 2;
        EXPECT_TRUE(Near(forward.GetPixel(cx - 12, cy), 1, 1, 0)) << "the near box over the far one";
        EXPECT_TRUE(Near(forward.GetPixel(cx, cy - 50), 1, 1, 1)) << "the big box, the blue one hidden behind it";
        EXPECT_TRUE(Near(forward.GetPixel(cx + 8, cy), 1, 0.5f, 0)) << "the red box over the yellow one";
        EXPECT_TRUE(Near(forward.GetPixel(cx + 40, cy), 1, 0.5f, 0.5f)) << "the red box over the big one";
        EXPECT_EQ(forward.rgba, backward.rgba) << software;
        if (software) {
            first = forward;
        } else {
            EXPECT_LE(testing::LargestDifference(first, forward), 1);
        }
    }
}

}  // namespace
}  // namespace engine
