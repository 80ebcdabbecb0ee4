#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureBuilder.h"
#include "engine/render/TrailRenderer.h"
#include "engine/gl/DrawingTest.h"  // tests/engine/gl
#include "engine/gl/DrawnFrame.h"   // tests/engine/gl

namespace engine {
namespace {

using ParticlesAndTrails = testing::DrawingTest<200, 200>;

void AddCamera(Scene& scene) {
    Camera* cam = scene.CreateObject("Cam")->AddComponent<Camera>();  // at the origin, looking along +z
    cam->clearFlags = CameraClear::SolidColor;
    cam->backgroundColor = Color(0.1f, 0.2f, 0.3f, 1);
}

// Of the scene being built: its systems' particles, set once the systems are on (which clears them).
std::vector<std::pair<ParticleSystem*, std::vector<Particle>>> particles;
std::vector<TrailRenderer*> trails;

void Built() {
    for (auto& [ps, live] : particles) ps->SetParticles(live);
}

// A system holding still particles at `at` plus each of `offsets`, `fade` of their lives left.
ParticleSystem* AddParticles(Scene& scene, Vec3 at, std::vector<Vec3> offsets, MaterialPtr material, Color colour,
                             float fade = 0.8f) {
    GameObject* o = scene.CreateObject("Particles");
    o->transform().SetPosition(at);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->material = std::move(material);
    std::vector<Particle> live;
    for (Vec3 offset : offsets) {
        Particle p;
        p.position = offset;
        p.velocity = Vec3(0);
        p.startLifetime = 100;
        p.remainingLifetime = 100 * fade;
        p.startSize = 1.5f;
        p.startColor = colour;
        live.push_back(p);
    }
    particles.emplace_back(ps, live);
    return ps;
}

TrailRenderer* AddTrail(Scene& scene, Vec3 at, MaterialPtr material, Color colour) {
    GameObject* o = scene.CreateObject("Trail");
    o->transform().SetPosition(at);
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->time = 100;
    trail->startWidth = 0.6f;
    trail->endWidth = 0.3f;
    trail->startColor = colour;
    trail->endColor = Color(colour.r, colour.g, colour.b, 0.2f);
    trail->material = std::move(material);
    trails.push_back(trail);
    return trail;
}

// Frames with the trails' objects moved a step to the right each time; the last one's picture.
Picture DrawWhileTrailsMove(Window& window, Renderer& renderer, Scene& scene) {
    Picture pic;
    for (int i = 0; i < 5; ++i) {
        for (TrailRenderer* t : trails)
            t->transform().SetPosition(t->transform().position() + Vec3(0.7f, 0.1f * static_cast<float>(i % 2), 0));
        pic = testing::DrawnFrame(window, renderer, scene);
    }
    return pic;
}

MaterialPtr Dots() {
    auto m = std::make_shared<Material>("Dots", MaterialKind::Unlit);
    m->mainTexture = TextureBuilder::SoftDot(32);
    m->transparent = true;
    return m;
}

MaterialPtr Ribbon(Color colour) {
    auto m = std::make_shared<Material>("Ribbon", MaterialKind::Unlit);
    m->color = colour;
    m->transparent = true;
    return m;
}

// Systems and trails that share a material are drawn in one go, past another material's that
// the scene holds between them where that one covers other pixels, and look as they do drawn one
// by one: the same scene with a copy of the material for each of them is the reference.
TEST_F(ParticlesAndTrails, ThoseOfOneMaterialAreDrawnTogetherAsTheyLookDrawnOneByOne) {
    auto draw = [&](bool shared) {
        const MaterialPtr dots = Dots(), sparks = Dots(), ribbon = Ribbon(Color(1, 1, 1, 0.7f));
        auto of = [&](const MaterialPtr& m) { return shared ? m : std::make_shared<Material>(*m); };
        Scene scene(1);
        trails.clear();
        particles.clear();
        scene.Build([&] {
            AddCamera(scene);
            AddParticles(scene, {-1, 0, 10}, {{0, 0, 0}, {0.6f, 0.3f, 0}}, of(dots), Color(1, 0.5f, 0, 0.8f));
            AddParticles(scene, {4, 3, 10}, {{0, 0, 0}}, of(sparks), Color(0, 1, 0, 0.9f));  // apart from the others
            AddParticles(scene, {-0.5f, 0.4f, 10}, {{0, 0, 0}, {-0.4f, 0, 0}}, of(dots), Color(0.2f, 0.4f, 1, 0.6f));
            AddParticles(scene, {-0.2f, -3.5f, 10}, {{0, 0, 0}}, nullptr, Color(1, 1, 1, 1));
            // Over the green one: drawn before it, this would show under it instead.
            AddParticles(scene, {4.4f, 3.3f, 10}, {{0, 0, 0}}, of(dots), Color(0, 0, 1, 0.9f));
            AddTrail(scene, {-4, -1, 10}, of(ribbon), Color(1, 0, 0, 0.6f));
            AddTrail(scene, {-4, -0.8f, 10}, of(ribbon), Color(0, 0, 1, 0.5f));  // over the first
        });
        Built();
        Picture pic = DrawWhileTrailsMove(*window, *renderer_, scene);
        EXPECT_EQ(renderer_->lastFrame().particles, 7) << shared;
        EXPECT_EQ(renderer_->lastFrame().trails, 2) << shared;
        return std::make_pair(pic, renderer_->lastFrame().drawCalls);
    };
    for (bool software : {true, false}) {
        renderer_->driver = DrawingDriver{software, true};
        const auto [together, fewer] = draw(true);
        const auto [oneByOne, more] = draw(false);
        EXPECT_EQ(fewer, more - 2) << "the dots' first two systems as one draw, and the two trails as one";
        EXPECT_LE(testing::LargestDifference(together, oneByOne), 1) << software;
        const int cx = together.width / 2, cy = together.height / 2;
        const Color middle = together.GetPixel(cx - 17, cy);
        EXPECT_GT(middle.r, 0.4f) << "the particles were drawn";
        EXPECT_NE(together.GetPixel(cx - 35, cy + 17).r, oneByOne.GetPixel(0, 0).r) << "the trails were drawn";
        const Color over = together.GetPixel(cx + 74, cy - 55);
        EXPECT_GT(over.b, over.g) << "the blue dot over the green one";
    }
}

// What the camera cannot see, or what has faded past showing, is not drawn.
TEST_F(ParticlesAndTrails, ThoseOutOfViewAndParticlesFadedAwayAreLeftOut) {
    const MaterialPtr ribbon = Ribbon(Color(1, 1, 1, 1));
    Scene scene(1);
    trails.clear();
    particles.clear();
    scene.Build([&] {
        AddCamera(scene);
        AddParticles(scene, {0, 0, 10}, {{0, 0, 0}, {1, 0, 0}}, nullptr, Color(1, 1, 1, 1));  // in view
        AddParticles(scene, {0, 0, -10}, {{0, 0, 0}}, nullptr, Color(1, 1, 1, 1));           // behind the camera
        AddParticles(scene, {9, 0, 10}, {{0, 0, 0}}, nullptr, Color(1, 1, 1, 1));            // beyond the right edge
        AddParticles(scene, {0, 1, 10}, {{0, 0, 0}}, nullptr, Color(1, 1, 1, 1), 0.005f);    // faded nearly away
        AddParticles(scene, {0, -1, 10}, {{0, 0, 0}}, nullptr, Color(1, 1, 1, 1), 0.02f);    // faint, still showing
        AddTrail(scene, {-2, 0, 10}, ribbon, Color(1, 1, 1, 1));                            // in view
        AddTrail(scene, {-2, 0, -10}, ribbon, Color(1, 1, 1, 1));                           // behind the camera
        AddTrail(scene, {-2, 12, 10}, ribbon, Color(1, 1, 1, 1));                           // above the view
    });
    Built();
    for (bool software : {true, false}) {
        renderer_->driver = DrawingDriver{software, true};
        DrawWhileTrailsMove(*window, *renderer_, scene);
        EXPECT_EQ(renderer_->lastFrame().particles, 3) << software;
        EXPECT_EQ(renderer_->lastFrame().trails, 1) << software;
    }
}

}  // namespace
}  // namespace engine
