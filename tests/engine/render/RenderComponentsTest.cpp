/*
 * Steps small scenes at a fixed 60 frames a second and checks what particles, trails, materials,
 * mesh renderers and cameras then report. The stepped tests build their objects inside
 * Scene::Build, change a transform, a field or an active flag, advance time with RunFor or
 * Scene::Step and then read counts and positions, so many expected numbers are a time multiplied
 * by a rate or a speed. Make puts the particle systems into the fixture's one scene, while the
 * other tests that need a scene own theirs. The material, mesh renderer and camera tests take no
 * steps: they set something and read the result straight back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60;

// Rounds to the nearest whole number of steps: 0.4 s is 24 steps, and without the added 0.5 a
// quotient a hair under 24 would be cut to 23.
void RunFor(Scene& s, float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) s.Step(kDt);
}

// --- particles ---------------------------------------------------------------------------

class ParticleSystemTest : public ::testing::Test {
protected:
    // The rate is zeroed before setup runs, so a test gets only the emission it asks for. Setup
    // has to run inside Build, because the system may already have played when Build returns: the
    // burst test reads 12 particles before taking a single step.
    ParticleSystem* Make(const std::function<void(ParticleSystem&)>& setup) {
        ParticleSystem* ps = nullptr;
        scene.Build([&] {
            ps = scene.CreateObject("Fx")->AddComponent<ParticleSystem>();
            ps->rateOverTime = 0;
            setup(*ps);
        });
        return ps;
    }
    // The seed matters to EmittingLeavesTheScenesRandomSequenceAlone, which compares this scene's
    // draws with a Random(3) of its own; change both together.
    Scene scene{3};
};

TEST_F(ParticleSystemTest, BurstGoesOffOnPlayAndDiesAfterItsLifetime) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.looping = false;
        p.duration = 1;
        p.bursts = {{0, 12}};
        p.startLifetime = 0.5f;
    });
    EXPECT_EQ(ps->particleCount(), 12) << "a time-0 burst shows on the frame it is played";
    // 24 steps make 0.4 s, inside the 0.5 s lifetime; the next 12 bring the age to 0.6 s, past it.
    RunFor(scene, 0.4f);
    EXPECT_EQ(ps->particleCount(), 12);
    RunFor(scene, 0.2f);
    EXPECT_EQ(ps->particleCount(), 0);
    // Now 1.6 s in, beyond both the 1 s duration and the last death, so nothing is left to keep a
    // system that does not loop playing.
    RunFor(scene, 1.0f);
    EXPECT_FALSE(ps->isPlaying()) << "a one-shot system ends when its last particle dies";
}

TEST_F(ParticleSystemTest, RateAndLoopedBurstsEmitOnSchedule) {
    ParticleSystem* rate = Make([](ParticleSystem& p) {
        p.rateOverTime = 30;
        p.startLifetime = 100;
    });
    ParticleSystem* looped = Make([](ParticleSystem& p) {
        p.duration = 1;
        p.bursts = {{0, 5}, {0.5f, 1}};
        p.startLifetime = 100;
    });
    // The lifetime of 100 s means no particle dies here, so the count equals the number emitted:
    // 30 a second for 2.1 s is 63, give or take one for rounding between steps. The extra 0.1 s
    // puts the check clear of the cycle boundary at 2 s, where summed steps may fall on either
    // side.
    RunFor(scene, 2.1f);
    EXPECT_NEAR(rate->particleCount(), 63, 1);
    // Cycles started at 0, 1 and 2 s; the half-way burst went off twice.
    EXPECT_EQ(looped->particleCount(), 3 * 5 + 2);
}

TEST_F(ParticleSystemTest, StopFinishesLiveParticlesAndMaxParticlesCaps) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.rateOverTime = 600;
        p.maxParticles = 20;
        p.startLifetime = 0.5f;
    });
    // 600 a second is 10 a step, so these 12 steps ask for 120 particles and the cap of 20 is
    // reached after two.
    RunFor(scene, 0.2f);
    EXPECT_EQ(ps->particleCount(), 20);
    ps->Stop();
    // The oldest particles are at most 0.4 s old here and still alive; the 0.4 s that follows
    // takes even the youngest past 0.5 s.
    RunFor(scene, 0.2f);
    EXPECT_GT(ps->particleCount(), 0) << "stopping leaves the live particles";
    RunFor(scene, 0.4f);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    RunFor(scene, 0.1f);
    EXPECT_GT(ps->particleCount(), 0);
    // With true the particles go at once: the count is read without another step.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

// A look tuned to emit more or fewer particles must not change how a run plays: the game's own
// draws come out the same whatever the effects spend.
TEST_F(ParticleSystemTest, EmittingLeavesTheScenesRandomSequenceAlone) {
    Make([](ParticleSystem& p) {
        p.rateOverTime = 600;
        p.bursts = {{0, 50}};
        p.startLifetime = 1;
    });
    RunFor(scene, 0.5f);
    Random untouched(3);  // the scene's seed
    // A single draw taken from scene.random by the emitter would shift its sequence against the
    // untouched one, which is why the raw numbers are compared rather than anything about the
    // particles.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(scene.random.NextU32(), untouched.NextU32()) << i;
}

TEST_F(ParticleSystemTest, ParticlesWrittenBackKeepMovingWithTheirNewVelocity) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.looping = false;
        p.bursts = {{0, 8}};
        p.startLifetime = 2;
        p.startSpeed = 3;
        p.shapeAngle = 0;  // straight along +z
    });
    RunFor(scene, 0.5f);
    std::vector<Particle> live;
    ASSERT_EQ(ps->GetParticles(live), 8);
    // Speed 3 for 0.5 s gives 1.5 along z. One step moves a particle 0.05, so the tolerance of
    // 0.06 forgives being a single step out, but not two.
    EXPECT_NEAR(live[0].position.z, 1.5f, 0.06f);
    for (Particle& p : live) p.velocity = -p.velocity;  // fly back the way they came
    live[1].remainingLifetime = 0;                      // a dead one is dropped
    // The edited copies take effect only through this call. The particle with no lifetime left is
    // gone straight away, leaving 7 before any step is run.
    ps->SetParticles(live);
    EXPECT_EQ(ps->particleCount(), 7);
    // As long back as out, so the particles end near z = 0. Had the old velocity been kept they
    // would be near 3. Their 2 s lifetime covers the whole second.
    RunFor(scene, 0.5f);
    ASSERT_EQ(ps->GetParticles(live), 7);
    for (const Particle& p : live) EXPECT_NEAR(p.position.z, 0.0f, 0.06f);

    Particle buffer[4];
    EXPECT_EQ(ps->GetParticles(buffer, 4), 4) << "a small buffer takes only what fits";
    std::vector<Particle> many(50, live[0]);
    // The new set replaces the 7 live particles instead of joining them, so the count is 50 and
    // not 57, unless maxParticles is lower.
    ps->SetParticles(many);
    EXPECT_EQ(ps->particleCount(), ps->maxParticles < 50 ? ps->maxParticles : 50);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingObject) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.simulationSpace = SimulationSpace::World;
        p.looping = false;
        p.bursts = {{0, 1}};
        p.startSpeed = 0;
    });
    // The time-0 burst already went off at the origin while the scene was built. Clearing it
    // leaves only the particle that Play emits at x = 10, and Play has to emit it at once, since
    // the object moves to -10 before the next step.
    ps->Stop(true);
    ps->transform().SetPosition({10, 0, 0});
    ps->Play();
    ps->transform().SetPosition({-10, 0, 0});
    RunFor(scene, 0.1f);
    std::vector<Particle> live;
    ASSERT_EQ(ps->GetParticles(live), 1);
    EXPECT_NEAR(live[0].position.x, 10.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, SwitchedBackOnItDropsWhatItLeftBehind) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.simulationSpace = SimulationSpace::World;
        p.rateOverTime = 20;
        p.startLifetime = 5;
        p.playOnAwake = true;
    });
    // 20 a second for 0.5 s gives about 10 particles near the origin, comfortably more than the 5
    // asked for.
    RunFor(scene, 0.5f);
    ASSERT_GT(ps->particleCount(), 5);
    ps->gameObject().SetActive(false);
    ps->transform().SetPosition({50, 0, 0});
    ps->gameObject().SetActive(true);
    EXPECT_EQ(ps->particleCount(), 0) << "a pooled object comes back without its old smoke";
    // Nothing calls Play here, so switching the object on must itself have restarted emission. New
    // particles start around x = 50; the limit of 40 leaves room for their own motion, yet fails
    // for one left near the origin.
    RunFor(scene, 0.2f);
    std::vector<Particle> live;
    ASSERT_GT(ps->GetParticles(live), 0);
    for (const Particle& p : live) EXPECT_GT(p.position.x, 40.0f);
}

// --- trails ------------------------------------------------------------------------------

TEST(TrailRenderer, SamplesThePathAndForgetsOldPoints) {
    Scene scene;
    TrailRenderer* trail = nullptr;
    scene.Build([&] {
        trail = scene.CreateObject("Trail")->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 0.5f;
    });
    Transform& t = trail->transform();
    scene.Step(kDt);
    ASSERT_EQ(trail->positionCount(), 1);
    t.SetPosition({0.2f, 0, 0});  // closer than the minimum distance: no new point
    scene.Step(kDt);
    EXPECT_EQ(trail->positionCount(), 1);
    for (int i = 1; i <= 5; ++i) {
        t.SetPosition({static_cast<float>(i), 0, 0});
        scene.Step(kDt);
    }
    ASSERT_EQ(trail->positionCount(), 6);
    EXPECT_EQ(trail->points().back().position, Vec3(5, 0, 0));

    // The first point is 0.4 s old after this run, still under the trail's 0.5 s. After the next
    // 0.3 s even the newest point of the path is 0.6 s old.
    RunFor(scene, 0.3f);  // standing still: nothing new, nothing old enough to go yet
    EXPECT_EQ(trail->positionCount(), 6);
    RunFor(scene, 0.3f);
    // Every point of the path outlived the trail's time; only the one where the object
    // stands is laid again.
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->points().front().position, Vec3(5, 0, 0));

    trail->emitting = false;
    // Four units is far beyond the minimum distance, so only the emitting flag can hold a new
    // point back. The point at x = 5 was laid again recently enough to outlast this step, which
    // keeps back() valid.
    t.SetPosition({9, 0, 0});
    scene.Step(kDt);
    EXPECT_EQ(trail->points().back().position, Vec3(5, 0, 0)) << "no point laid while not emitting";
}

TEST(TrailRenderer, DrawsOnlyTheNodesThatBendOrChangeTheRibbon) {
    using Node = TrailRenderer::Node;
    // Gives n nodes whose second value falls evenly from 1 at the first to 0 at the last. It needs
    // n of 2 or more, as n - 1 is the divisor.
    auto line = [](int n, auto place) {
        std::vector<Node> nodes;
        for (int i = 0; i < n; ++i) nodes.push_back({place(i), 1.0f - static_cast<float>(i) / static_cast<float>(n - 1)});
        return nodes;
    };
    using Kept = std::vector<std::size_t>;
    // A straight run needs its ends only; a corner keeps the node at the corner.
    EXPECT_EQ(TrailRenderer::NeededNodes(line(10, [](int i) { return Vec3(i * 0.35f, 0, 0); }), 0.01f, 0.02f), Kept({0, 9}));
    EXPECT_EQ(TrailRenderer::NeededNodes(line(9, [](int i) { return i <= 4 ? Vec3(i, 0, 0) : Vec3(4, 0, i - 4); }), 0.01f, 0.02f),
              Kept({0, 4, 8}));
    // Along an arc every kept piece stays within the tolerance of the nodes it leaves out,
    // and a tighter tolerance keeps more of them.
    auto arc = line(40, [](int i) { return Vec3(5 * std::cos(i * 0.07f), 0, 5 * std::sin(i * 0.07f)); });
    // The last argument is the tolerance for the fade. At 1.0 it spans the whole 0 to 1 range, so
    // position alone decides which nodes stay. On this radius of 5, a piece bridging six steps of
    // 0.07 would miss its middle node by 5 * (1 - cos 0.21), about 0.11, so the loose tolerance of
    // 0.1 allows five at most.
    const Kept loose = TrailRenderer::NeededNodes(arc, 0.1f, 1.0f), tight = TrailRenderer::NeededNodes(arc, 0.02f, 1.0f);
    EXPECT_LT(loose.size(), tight.size());
    EXPECT_LT(tight.size(), arc.size());
    for (std::size_t k = 0; k + 1 < loose.size(); ++k) {
        const Vec3 a = arc[loose[k]].position, b = arc[loose[k + 1]].position;
        for (std::size_t i = loose[k] + 1; i < loose[k + 1]; ++i) {
            const Vec3 p = arc[i].position;
            // Projects the left-out node onto the line through the two kept ones; t is how far
            // along it lies, from 0 at a to 1 at b. The division relies on a and b being different
            // points, as they are on this arc.
            const float t = glm::dot(p - a, b - a) / glm::dot(b - a, b - a);
            EXPECT_LE(glm::distance(a + (b - a) * t, p), 0.1f) << "node " << i;
        }
    }
    // A straight run laid unevenly in time (the car stopped, then went on) keeps the node
    // where the fade changes pace; tiny runs come back whole.
    const std::vector<Node> paused = {{Vec3(0, 0, 0), 1.0f}, {Vec3(1, 0, 0), 0.9f}, {Vec3(2, 0, 0), 0.3f},
                                      {Vec3(3, 0, 0), 0.2f}, {Vec3(4, 0, 0), 0.1f}};
    // Node 3 goes because halfway between 0.3 and 0.1 is exactly its 0.2. Node 1 stays: halfway
    // between 1.0 and 0.3 is 0.65, far from its 0.9.
    EXPECT_EQ(TrailRenderer::NeededNodes(paused, 0.01f, 0.02f), Kept({0, 1, 2, 4}));
    EXPECT_EQ(TrailRenderer::NeededNodes({}, 0.01f, 0.02f), Kept{});
    EXPECT_EQ(TrailRenderer::NeededNodes({{Vec3(1, 0, 0), 0}}, 0.01f, 0.02f), Kept({0}));
}

TEST(TrailRenderer, SwitchedBackOnItStartsAFreshRibbon) {
    Scene scene;
    TrailRenderer* trail = nullptr;
    scene.Build([&] { trail = scene.CreateObject("Trail")->AddComponent<TrailRenderer>(); });
    for (int i = 0; i < 5; ++i) {
        trail->transform().SetPosition({0, 0, static_cast<float>(i)});
        scene.Step(kDt);
    }
    // The trail's own settings are left at their defaults, so this count also relies on a minimum
    // distance no greater than the 1 unit moved per step.
    ASSERT_EQ(trail->positionCount(), 5);
    trail->gameObject().SetActive(false);
    trail->transform().SetPosition({100, 0, 0});  // placed somewhere else while hidden
    trail->gameObject().SetActive(true);
    scene.Step(kDt);
    ASSERT_EQ(trail->positionCount(), 1) << "no streak back to where the object was";
    EXPECT_EQ(trail->points().front().position, Vec3(100, 0, 0));
}

// --- materials and renderers -------------------------------------------------------------

TEST(Material, EmissionCountsOnlyWhileItsKeywordIsOn) {
    Material m("Car");
    m.SetColor(Material::kEmissionColor, Color(1, 0.5f, 0));
    EXPECT_EQ(m.emissionColor, Color(1, 0.5f, 0));
    // The colour is stored while the keyword is off, but EffectiveEmission gives black until it is
    // on.
    EXPECT_EQ(m.EffectiveEmission(), Color::Black());
    m.EnableKeyword(Material::kEmissionKeyword);
    EXPECT_EQ(m.EffectiveEmission(), Color(1, 0.5f, 0));
    m.DisableKeyword(Material::kEmissionKeyword);
    EXPECT_EQ(m.EffectiveEmission(), Color::Black());
    m.DisableKeyword("NEVER_ON");  // harmless

    EXPECT_EQ(m.GetInt(Material::kRotation), 0);
    m.SetInt(Material::kRotation, 135);
    EXPECT_EQ(m.GetInt(Material::kRotation), 135);
    // The offset set by property name lands in the plain field unwrapped, with -2 kept as it is.
    m.SetTextureOffset(Material::kMainTex, {0.25f, -2});
    EXPECT_EQ(m.textureOffset, Vec2(0.25f, -2));
}

TEST(MeshRenderer, MaterialGivesTheRendererItsOwnCopy) {
    Scene scene;
    auto shared = std::make_shared<Material>("Paint");
    MeshRenderer *a = nullptr, *b = nullptr;
    scene.Build([&] {
        a = scene.CreateObject("A")->AddComponent<MeshRenderer>(MeshBuilder::Box(), shared);
        b = scene.CreateObject("B")->AddComponent<MeshRenderer>(MeshBuilder::Box(), shared);
    });
    // The first call to material() swaps the shared material for a private copy and later calls
    // return that same pointer. Since b is only asked for sharedMaterial(), it goes on using the
    // original.
    Material* own = a->material();
    ASSERT_NE(own, nullptr);
    own->EnableKeyword(Material::kEmissionKeyword);
    own->emissionColor = Color::Red();
    EXPECT_EQ(a->material(), own) << "the copy is made once";
    EXPECT_FALSE(shared->IsKeywordEnabled(Material::kEmissionKeyword));
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(MeshRenderer().material(), nullptr);
}

// --- cameras -----------------------------------------------------------------------------

TEST(Camera, ProjectsTheLeftHandedWorldUnmirrored) {
    Scene scene;
    Camera* cam = nullptr;
    scene.Build([&] {
        // An untagged camera is created first, so Main has to go by the tag and not by order. It
        // stays active to the end, where switching off the tagged one must give null rather than
        // fall back to it.
        scene.CreateObject("Other")->AddComponent<Camera>();
        GameObject* o = scene.CreateObject("Main Camera");
        o->tag = "MainCamera";
        cam = o->AddComponent<Camera>();
    });
    EXPECT_EQ(Camera::Main(scene), cam);
    Screen screen{400, 800};
    auto centre = cam->WorldToScreenPoint({0, 0, 10}, screen);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 200, 0.01f);
    EXPECT_NEAR(centre->y, 400, 0.01f);
    // z is the distance ahead in world units, not a 0 to 1 depth.
    EXPECT_NEAR(centre->z, 10, 1e-4f);
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}, screen)->x, 200) << "+x is to the right";
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}, screen)->y, 400) << "+y is up";
    EXPECT_FALSE(cam->WorldToScreenPoint({0, 0, -1}, screen)) << "behind the camera";

    // Turned a quarter to the right it looks along +x; +z is then on its left.
    cam->transform().SetRotation(math::Euler(0, 90, 0));
    EXPECT_NEAR(cam->WorldToScreenPoint({10, 0, 0}, screen)->x, 200, 0.01f);
    EXPECT_LT(cam->WorldToScreenPoint({10, 0, 1}, screen)->x, 200);

    cam->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
}

// A camera whose field of view spans the shorter side keeps a portrait view's width on any
// portrait screen and its height on a landscape one; WindowPixel counts from the top-left and
// drops what the view leaves out.
TEST(Camera, AFieldOfViewAcrossTheShorterSideAndWindowPixels) {
    Scene scene;
    Camera* cam = nullptr;
    scene.Build([&] { cam = scene.CreateObject("Camera")->AddComponent<Camera>(); });
    cam->fieldOfView = 40;
    cam->fieldOfViewAcrossShorterSide = true;
    cam->farClipPlane = 100;
    // About 3.64. It matches half the shorter side in pixels: 225 on 450 x 800, 180 on 360 x 800
    // and 225 again on 800 x 450.
    const float edge = 10 * std::tan(20 * math::kDeg2Rad);  // half the view across at 10 ahead
    // The edge point is pulled in to 0.999 so that it is still inside the view, landing at 449.8
    // against an expected 450. On the landscape screen the same point is at 400 + 225 = 625. The
    // view there reaches 400 / 225, about 1.78 edges, to each side, so 2.5 edges is outside on all
    // three screens.
    struct Case {
        const char* what;
        Vec3 at;
        std::optional<Vec2> portrait, narrow, landscape;  // 450 x 800, 360 x 800, 800 x 450
    } cases[] = {
        {"straight ahead", {0, 0, 10}, Vec2(225, 400), Vec2(180, 400), Vec2(400, 225)},
        {"on the right edge of a portrait view", {edge * 0.999f, 0, 10}, Vec2(450, 400), Vec2(360, 400), Vec2(625, 225)},
        {"above the centre", {0, edge * 0.5f, 10}, Vec2(225, 400 - 112.5f), Vec2(180, 400 - 90), Vec2(400, 225 - 112.5f)},
        {"behind the camera", {0, 0, -10}, std::nullopt, std::nullopt, std::nullopt},
        {"off to the side", {edge * 2.5f, 0, 10}, std::nullopt, std::nullopt, std::nullopt},
        {"past the far plane", {0, 0, 150}, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::pair<Screen, std::optional<Vec2>> shapes[] = {
            {{450, 800}, c.portrait}, {{360, 800}, c.narrow}, {{800, 450}, c.landscape}};
        for (const auto& [screen, want] : shapes) {
            const std::optional<Vec2> got = cam->WindowPixel(c.at, screen);
            const std::string where = std::string(c.what) + " at " + std::to_string(screen.width) + "x" +
                                      std::to_string(screen.height);
            // Must stop the test on a mismatch, because got is dereferenced below whenever a pixel
            // is wanted.
            ASSERT_EQ(got.has_value(), want.has_value()) << where;
            if (!want) continue;
            EXPECT_NEAR(got->x, want->x, 0.5f) << where;
            EXPECT_NEAR(got->y, want->y, 0.5f) << where;
        }
    }
    EXPECT_NEAR(cam->VerticalFieldOfView(800.0f / 450), 40, 1e-4f) << "landscape: the height";
    cam->fieldOfViewAcrossShorterSide = false;
    // With the flag still on, this portrait shape would give about 66 degrees, so the check does
    // tell the two modes apart.
    EXPECT_NEAR(cam->VerticalFieldOfView(450.0f / 800), 40, 1e-4f) << "by default always the height";
}

// A camera 20 up, tilted 60 degrees down, sees the ground between about 4 and 37 ahead and at
// most about 14 to each side (portrait, 60 degrees high).
TEST(Camera, ItsWholeViewFallsOnARectangleOfThePlaneOnlyWhenItsCornerRaysMeetIt) {
    Scene scene;
    Camera* cam = nullptr;
    scene.Build([&] { cam = scene.CreateObject("Camera")->AddComponent<Camera>(); });
    cam->transform().SetPosition({0, 20, 0});
    cam->transform().SetRotation(math::Euler(60, 0, 0));
    const float portrait = 450.0f / 800;
    // ground holds the least x, least z, greatest x and greatest z. Lowering the plane to -20
    // doubles the drop from 20 to 40 and with it the reach of the view, which is why the same
    // square no longer holds it.
    struct Case {
        const char* what;
        Vec4 ground;
        float height, pitch, farPlane;
        bool fallsOn;
    } cases[] = {
        {"a square round the whole view", {-45, -45, 45, 45}, 0, 60, 1000, true},
        {"cut short ahead", {-45, -45, 45, 30}, 0, 60, 1000, false},
        {"cut short to one side", {-10, -45, 45, 45}, 0, 60, 1000, false},
        {"the view reaches the horizon", {-45, -45, 45, 45}, 0, 20, 1000, false},
        {"the far plane ends before the ground", {-45, -45, 45, 45}, 0, 60, 25, false},
        {"a plane above the camera", {-45, -45, 45, 45}, 25, 60, 1000, false},
        {"a plane farther down reaches past the square", {-45, -45, 45, 45}, -20, 60, 1000, false},
    };
    for (const Case& c : cases) {
        // One camera serves the whole table, so the far plane and pitch are set afresh for each
        // row and nothing carries over from the last.
        cam->farClipPlane = c.farPlane;
        cam->transform().SetRotation(math::Euler(c.pitch, 0, 0));
        EXPECT_EQ(cam->FarthestOnPlane(portrait, c.height, c.ground).has_value(), c.fallsOn) << c.what;
    }
}

}  // namespace
}  // namespace engine
