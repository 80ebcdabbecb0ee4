#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../player/PlayerFixture.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/content/ChaseModels.h"
#include "game/content/ChaseSounds.h"
#include "game/content/Explosions.h"

namespace game {
namespace {

using namespace engine;

// Every mesh drawn under `root`, in hierarchy order.
std::vector<const Mesh*> MeshesUnder(GameObject* root) {
    std::vector<const Mesh*> out;
    // An explicit stack gives a depth-first walk: a parent comes before its children, and later
    // siblings come before earlier ones. Two copies built the same way therefore give the same
    // sequence, which lets the caller compare the vectors element by element.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (auto* r = o->GetComponent<MeshRenderer>()) out.push_back(r->mesh.get());
        for (GameObject* c : o->children()) stack.push_back(c);
    }
    return out;
}

// Looks one level down only and returns the first match, or null if there is none. A deeper part,
// such as "Fire" under the smoke object, has to be searched for from its own parent.
GameObject* ChildNamed(GameObject* parent, const std::string& name) {
    for (GameObject* c : parent->children())
        if (c->name == name) return c;
    return nullptr;
}

// Mean world position of a particle system's live particles (none: its object's position).
Vec3 MeanParticle(const ParticleSystem& ps) {
    std::vector<Particle> live;
    ps.GetParticles(live);
    if (live.empty()) return ps.transform().position();
    Vec3 sum(0);
    // Local-space particles are stored relative to their system, so they go through its transform
    // first; otherwise the mean would mix up offsets with world positions.
    for (const Particle& p : live)
        sum += ps.simulationSpace == SimulationSpace::Local ? ps.transform().TransformPoint(p.position) : p.position;
    return sum / static_cast<float>(live.size());
}

void RunFor(Scene& scene, float seconds) {
    // Rounds to the nearest frame, so a product that lands just under a whole number does not lose
    // a step: 0.5 s gives 30 frames and 1.75 s gives 105.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) scene.Step(1.0f / 60);
}

// Two of everything, built from one set of looks: the copies draw the same meshes, and the
// parts the behaviours drive come back in the state they are meant to start in.
TEST(ChaseLooks, EveryModelBuildsAndItsCopiesShareOneSetOfMeshes) {
    Scene scene(3);
    ChaseLooks looks = BuildChaseLooks();
    // One entry per root object. The five entries of a pass differ only in root; lamps, heli and
    // coin are filled in before the first is pushed, so each entry carries them.
    struct Copy {
        GameObject* root;
        SirenLamps lamps;
        HelicopterParts heli;
        GameObject* coin;
    };
    std::vector<Copy> copies;
    scene.Build([&] {
        for (int i = 0; i < 2; ++i) {
            Copy c{};
            GameObject* car = scene.CreateObject("Small");
            c.lamps = DressPoliceCar(scene, looks, car, false);
            AddDamageSmoke(scene, car, false);
            AddDamageSmoke(scene, car, true);
            AddTyreTrail(scene, looks, car, -kPoliceTrailX);
            AddTyreTrail(scene, looks, car, kPoliceTrailX);
            GameObject* big = scene.CreateObject("Big");
            DressPoliceCar(scene, looks, big, true);
            GameObject* missile = scene.CreateObject("Missile");
            DressMissile(scene, looks, missile);
            GameObject* heli = scene.CreateObject("Helicopter");
            heli->transform().SetPosition({2, 0, 5});
            c.heli = DressHelicopter(scene, looks, heli, 3);
            GameObject* coin = scene.CreateObject("Coin");
            c.coin = DressCoin(scene, looks, coin);
            // This order fixes the indices used below: 0 car, 1 big car, 2 missile, 3 helicopter,
            // 4 coin, with the second pass at 5 to 9.
            for (GameObject* o : {car, big, missile, heli, coin}) {
                c.root = o;
                copies.push_back(c);
            }
        }
    });
    // Stops the test here on a wrong count, because the loop below reads up to index 4 + 5 = 9.
    ASSERT_EQ(copies.size(), 10u);
    for (std::size_t i = 0; i < 5; ++i) {
        GameObject* a = copies[i].root;
        GameObject* b = copies[i + 5].root;
        std::vector<const Mesh*> ma = MeshesUnder(a), mb = MeshesUnder(b);
        // Two empty lists would compare equal, so a model without meshes has to be ruled out
        // first. The comparison is by pointer: meshes of equal shape built twice would fail it.
        EXPECT_FALSE(ma.empty()) << a->name;
        EXPECT_EQ(ma, mb) << a->name << ": copies draw the very same meshes";
    }

    const Copy& car = copies[0];
    ASSERT_NE(car.lamps.red, nullptr);
    ASSERT_NE(car.lamps.blue, nullptr);
    EXPECT_TRUE(car.lamps.red->activeSelf());
    EXPECT_FALSE(car.lamps.blue->activeSelf());
    for (GameObject* lamp : {car.lamps.red, car.lamps.blue}) {
        // Glowing takes both the keyword and a colour other than black, so each lamp is checked
        // for the two together, including the blue one that starts inactive.
        const MaterialPtr m = lamp->GetComponent<MeshRenderer>()->sharedMaterial();
        EXPECT_TRUE(m->IsKeywordEnabled(Material::kEmissionKeyword));
        EXPECT_NE(m->EffectiveEmission(), Color::Black());
    }
    for (const char* smoke : {"LightDamage", "HardDamage"}) {
        GameObject* o = ChildNamed(car.root, smoke);
        ASSERT_NE(o, nullptr) << smoke;
        EXPECT_FALSE(o->activeSelf()) << smoke << " starts hidden";
    }
    EXPECT_NE(ChildNamed(car.root, "TrailLeft")->GetComponent<TrailRenderer>(), nullptr);
    EXPECT_NE(ChildNamed(car.root, "TrailRight")->GetComponent<TrailRenderer>(), nullptr);

    const Copy& heli = copies[3];
    ASSERT_NE(heli.heli.rotor, nullptr);
    ASSERT_NE(heli.heli.tailRotor, nullptr);
    ASSERT_NE(heli.heli.shadow, nullptr);
    // The root was placed at y = 0 and the height 3 went to DressHelicopter, so world y can be
    // read as height above the ground: the rotor over 3, the shadow within 0.05 of 0.
    EXPECT_GT(heli.heli.rotor->transform().position().y, 3.0f) << "above the body at height 3";
    // The absolute value accepts an axis along +x or -x, as either one lies across the unrotated
    // helicopter.
    EXPECT_NEAR(std::fabs(heli.heli.tailRotor->transform().up().x), 1.0f, 1e-4f) << "the tail rotor spins sideways";
    EXPECT_NEAR(heli.heli.shadow->transform().position().y, 0.0f, 0.05f);

    const Copy& coin = copies[4];
    ASSERT_NE(coin.coin, nullptr);
    EXPECT_EQ(coin.coin->transform().parent(), &coin.root->transform());
    EXPECT_NE(coin.coin->GetComponent<MeshRenderer>(), nullptr);
    // The bounds come from the mesh itself, so this width is taken before any scale on the coin's
    // transform.
    EXPECT_GT(coin.coin->GetComponent<MeshRenderer>()->mesh->ComputeBounds().size().x, 0.65f);
}

// The renderer culls faces wound the wrong way, so a model with a flipped part shows holes.
// Every triangle must wind round the normal its vertices carry.
TEST(ChaseLooks, EveryTriangleFacesTheWayItsNormalsPoint) {
    ChaseLooks l = BuildChaseLooks();
    // The list is written by hand, so a mesh added to ChaseLooks is checked only once it is named
    // here.
    for (const MeshPtr& m : {l.policeBody, l.bigPoliceBody, l.roofMark, l.sirenLamp, l.glow, l.missileBody, l.missileFlame,
                             l.heliBody, l.heliRotor, l.heliTailRotor, l.heliRotorBlur, l.coin, l.shadowDisc}) {
        ASSERT_NE(m, nullptr);
        ASSERT_FALSE(m->indices.empty()) << m->name;
        int wrong = 0;
        for (std::size_t t = 0; t + 2 < m->indices.size(); t += 3) {
            const Vec3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]], c = m->positions[m->indices[t + 2]];
            // The cross product points to the side from which a, b, c wind the right way, and its
            // length is twice the triangle's area. A collapsed triangle gives almost zero and has
            // no side to test.
            const Vec3 facing = math::Cross(b - a, c - a);
            if (glm::length(facing) < 1e-7f) continue;  // the point of a cone
            // The sum is left unnormalised because only the sign of the dot product matters. A
            // result of exactly 0 counts as wrong too.
            const Vec3 n = m->normals[m->indices[t]] + m->normals[m->indices[t + 1]] + m->normals[m->indices[t + 2]];
            if (math::Dot(facing, n) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << m->name;
    }
}

// The smoke a damaged car shows rises, and the missile's jet blows out behind it.
TEST(ChaseLooks, SmokeRisesAndTheMissileFlameBlowsBackwards) {
    Scene scene(4);
    ChaseLooks looks = BuildChaseLooks();
    GameObject *smoke = nullptr, *missile = nullptr;
    scene.Build([&] {
        GameObject* car = scene.CreateObject("Small");
        smoke = AddDamageSmoke(scene, car, true);
        missile = scene.CreateObject("Missile");
        missile->transform().SetRotation(math::Euler(0, 90, 0));  // heading +x
        DressMissile(scene, looks, missile);
    });
    // The smoke starts hidden, so it must be switched on before the half second in which it and
    // its "Fire" child are expected to emit.
    smoke->SetActive(true);
    RunFor(scene, 0.5f);
    for (const auto* ps : {smoke->GetComponent<ParticleSystem>(), ChildNamed(smoke, "Fire")->GetComponent<ParticleSystem>()}) {
        ASSERT_GT(ps->particleCount(), 0);
        EXPECT_GT(MeanParticle(*ps).y, smoke->transform().position().y + 0.1f);
    }
    const auto* jet = ChildNamed(missile, "Exhaust")->GetComponent<ParticleSystem>();
    ASSERT_GT(jet->particleCount(), 0);
    EXPECT_LT(MeanParticle(*jet).x, -0.5f) << "behind a missile heading +x";
}

// Placed with no rotation, as every copy is, an explosion still bursts upwards, its copies
// share their materials, and it is over within its 2 s.
TEST(Explosion, APlacedCopyRisesAndEndsWithinTwoSeconds) {
    Scene scene(9);
    Template t = ExplosionTemplate("Boom", 1.5f);
    const Vec3 at(3, 0, 4);
    GameObject* fx = scene.Instantiate(t, at, math::Identity());
    GameObject* other = scene.Instantiate(t, Vec3(-5, 0, 0), math::Identity());
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->name, "Boom");
    EXPECT_EQ(ChildNamed(fx, "Debris")->GetComponent<ParticleSystem>()->material,
              ChildNamed(other, "Debris")->GetComponent<ParticleSystem>()->material);

    auto system = [&](const char* name) { return ChildNamed(fx, name)->GetComponent<ParticleSystem>(); };
    EXPECT_GT(system("Flash")->particleCount(), 0) << "the flash shows on the frame it is placed";
    RunFor(scene, 0.3f);
    for (const char* rising : {"Fire", "FireCore", "Smoke"}) {
        const ParticleSystem* ps = system(rising);
        ASSERT_GT(ps->particleCount(), 0) << rising;
        Vec3 mean = MeanParticle(*ps);
        const float rise = mean.y - at.y, aside = glm::length(Vec2(mean.x - at.x, mean.z - at.z));
        EXPECT_GT(rise, 0.6f) << rising << " rises";
        // The mean of a dozen or two particles in a wide cone wanders off the axis a little;
        // a burst turned the wrong way would go further sideways than up.
        EXPECT_LT(aside, 0.3f * rise) << rising << " rises straight up";
    }
    EXPECT_EQ(system("Flash")->particleCount(), 0) << "the flash is short";

    RunFor(scene, 1.75f);
    for (GameObject* c : fx->children()) EXPECT_EQ(c->GetComponent<ParticleSystem>()->particleCount(), 0) << c->name;
    EXPECT_FALSE(fx->IsDestroyed()) << "the placer removes it, not the template";
}

// The player's explosion, as the player manager places it, bursts upwards and still goes away
// after 2 s.
TEST(Explosion, ThePlayersExplosionRisesWhereTheCarDied) {
    PlayerFixture f;
    f.StartRun(DataController::GameMode::CarVsCops);
    // The car is turned by 70 degrees and moved off the origin, so the checks below show that the
    // burst follows its position and still goes upwards.
    f.carTransform().SetPositionAndRotation({1, 0, 2}, math::Euler(0, 70, 0));
    f.manager().GeneratePlayerExplosion();
    GameObject* fx = f.scene.Find("PlayerExplosion");
    ASSERT_NE(fx, nullptr);
    f.Frames(18);
    const ParticleSystem* fire = ChildNamed(fx, "Fire")->GetComponent<ParticleSystem>();
    Vec3 mean = MeanParticle(*fire);
    EXPECT_GT(mean.y, 0.6f);
    EXPECT_LT(glm::length(Vec2(mean.x - 1, mean.z - 2)), 0.3f);
    // 18 + 110 = 128 frames, about 2.13 s at 60 per second. Here the object itself must be gone,
    // unlike a bare template copy, which stays after its particles end.
    f.Frames(110);
    EXPECT_EQ(f.scene.Find("PlayerExplosion"), nullptr);
}

// The siren loops without a seam: the step from its last sample to its first is no bigger than
// the steps inside it. The crash is short and stays within full scale.
TEST(ChaseSounds, TheSirenLoopsSeamlesslyAndTheCrashIsShortAndUnclipped) {
    auto siren = SirenClip();
    ASSERT_NE(siren, nullptr);
    EXPECT_NEAR(siren->length(), 2.0f, 0.01f);
    const std::vector<float>& s = siren->samples();
    float largestStep = 0, peak = 0;
    // The largest step between neighbours serves as the yardstick for the seam, so no fixed
    // tolerance is needed.
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
    // A silent clip would pass the seam check with 0 <= 0; this lower bound rules it out.
    EXPECT_GT(peak, 0.2f);
    EXPECT_LT(peak, 0.6f) << "quiet under the music";

    auto crash = PoliceCrashClip();
    ASSERT_NE(crash, nullptr);
    EXPECT_GT(crash->length(), 0.4f);
    EXPECT_LT(crash->length(), 1.0f);
    float crashPeak = 0;
    for (float v : crash->samples()) crashPeak = std::max(crashPeak, std::fabs(v));
    EXPECT_GT(crashPeak, 0.4f);
    EXPECT_LT(crashPeak, 1.0f);
}

}  // namespace
}  // namespace game
