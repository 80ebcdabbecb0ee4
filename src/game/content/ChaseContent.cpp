#include "game/content/ChaseContent.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/SceneContent.h"
#include "game/enemies/EnemyCar.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/Helicopter.h"
#include "game/enemies/Rotor.h"
#include "game/enemies/SirenAudio.h"
#include "game/enemies/Siren.h"
#include "game/world/Coin.h"
#include "game/world/CoinManager.h"
#include "game/world/PoolManager.h"

namespace game {

using namespace engine;

namespace {

// Pool sizes: at most this many of each kind chase at once. Six small cars fill in 12 s of a
// CarVsCops run; the big cars and missiles join later and in fewer numbers.
constexpr int kSmallPoolSize = 6;
constexpr int kBigPoolSize = 3;
constexpr int kMissilePoolSize = 3;
constexpr int kHelicopterPoolSize = 1;
constexpr int kCoinPoolSize = 8;  // one per grid cell around the car

// Kinds. Health: a small car takes three knocks, a big one five; a missile goes off at once.
struct EnemyKind {
    const char* name;
    Vec3 colliderSize;
    int health;
    int deathMultiplifer;
    bool big;
};
constexpr EnemyKind kSmall{"SmallPoliceCar", {0.7f, 0.5f, 1.3f}, 3, 10, false};
constexpr EnemyKind kBig{"BigPoliceCar", {0.9f, 0.6f, 1.7f}, 5, 20, true};
constexpr EnemyKind kMissile{"Missile", {0.3f, 0.3f, 0.9f}, 1, 5, false};

// CarVsCops spawn offsets from the player car, in world axes. Every enemy starts facing +z, the
// way the car sets off, so most start behind and beside it, just outside the camera's view
// (about 8 units across), and come up from behind; none straight behind or ahead, where a
// chaser facing away would see the car dead astern and never turn.
const std::vector<Vec3> kSpawnOffsets = {
    {-9, 0, -6}, {9, 0, -6}, {-6, 0, -11}, {6, 0, -11}, {-11, 0, 2}, {11, 0, 2}, {-4, 0, -14}, {4, 0, -14},
};

// LoopDrive traces. With positive angles turning clockwise seen from above, an outer car faces
// counter-clockwise and an inner one clockwise: the outer orbit runs negative, the inner
// positive. Per frame at 60 frames/s: 20 x 0.02 degrees = 24 degrees/s, 2.4 units/s on the outer
// trace (head-on to the player's 3 units/s) and 1.7 units/s on the inner one (the player
// catches them up from behind).
constexpr float kEnemyGoInSpeed = 3;
constexpr float kOuterTraceSpeed = -20;
constexpr float kInnerTraceSpeed = 20;
constexpr float kEnemyLoopRotSpeed = 3;  // radians/s
constexpr float kOuterTraceRadius = 5.7f;
constexpr float kInnerTraceRadius = 4;
// The LoopDrive coin lies on a trace: bands around both radii.
constexpr float kCoinBand = 0.3f;

// The helicopter: a little faster than the player car, turning lazily, so it hangs about.
constexpr float kHelicopterSpeed = 6;
constexpr float kHelicopterTurn = 1.2f;
constexpr float kHelicopterHeight = 2.5f;
constexpr float kRotorSpeed = 900;  // degrees/s
constexpr float kCoinSpin = 180;
constexpr float kCoinRadius = 0.4f;

MaterialPtr Lit(const char* name) { return std::make_shared<Material>(name); }

struct Looks {
    MeshPtr smallBody, bigBody, lamp, missile, heliBody, rotor, coin;
    MaterialPtr paint, red, blue, gold;
};

Looks MakeLooks() {
    Looks l;
    auto body = [](Vec3 size, Color c) { return MeshBuilder::Combine({{MeshBuilder::Box(size), glm::translate(Mat4(1.0f), Vec3(0, size.y * 0.5f, 0)), c}}); };
    l.smallBody = body({0.65f, 0.4f, 1.25f}, Color(0.95f, 0.95f, 0.97f));
    l.bigBody = body({0.85f, 0.55f, 1.65f}, Color(0.15f, 0.2f, 0.45f));
    l.lamp = MeshBuilder::Box({0.2f, 0.12f, 0.18f});
    l.missile = MeshBuilder::Cylinder(0.12f, 0.9f, 10);
    l.heliBody = MeshBuilder::Sphere(0.6f, 12, 8);
    l.rotor = MeshBuilder::Box({2.6f, 0.04f, 0.16f});
    l.coin = MeshBuilder::Cylinder(0.35f, 0.08f, 16);
    l.paint = Lit("PolicePaint");
    l.red = Lit("SirenRed");
    l.red->color = Color(1, 0.1f, 0.1f);
    l.blue = Lit("SirenBlue");
    l.blue->color = Color(0.1f, 0.3f, 1);
    l.gold = Lit("Gold");
    l.gold->color = Color(1, 0.8f, 0.2f);
    return l;
}

GameObject* Part(Scene& s, GameObject* parent, const char* name, MeshPtr mesh, MaterialPtr mat, Vec3 pos) {
    GameObject* o = s.CreateObject(name, parent);
    o->transform().SetLocalPosition(pos);
    o->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return o;
}

GameObject* Smoke(Scene& s, GameObject* parent, const char* name, Color colour) {
    GameObject* o = s.CreateObject(name, parent);
    o->transform().SetLocalPosition({0, 0.4f, 0.3f});
    o->transform().SetLocalRotation(math::Euler(-90, 0, 0));
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->rateOverTime = 16;
    ps->startLifetime = 0.8f;
    ps->startSpeed = 1.2f;
    ps->startSize = 0.35f;
    ps->startColor = colour;
    ps->simulationSpace = SimulationSpace::World;
    o->SetActive(false);
    return o;
}

void AddEnemyBody(GameObject* o, Vec3 colliderSize, Vec3 centre) {
    o->tag = "Enemy";
    auto* body = o->AddComponent<Rigidbody>();
    body->useGravity = false;  // steered by its angular velocity, kept on the ground by code
    auto* box = o->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = colliderSize;
    box->center = centre;
}

Template EnemyTemplate(const EnemyKind& kind, const Looks& looks) {
    return {kind.name, [kind, looks](Scene& s, GameObject* parent) {
                GameObject* o = s.CreateObject(kind.name, parent);
                AddEnemyBody(o, kind.colliderSize, {0, kind.colliderSize.y * 0.5f, 0});
                auto* enemy = o->AddComponent<EnemyCar>();
                enemy->enemyMaxHealth = kind.health;
                enemy->deathMultiplifer = kind.deathMultiplifer;
                const bool missile = EnemyCar::KindOf(kind.name) == EnemyCar::Kind::Missile;
                if (missile) {
                    GameObject* m = Part(s, o, "Body", looks.missile, looks.red, {0, 0.3f, 0});
                    m->transform().SetLocalRotation(math::Euler(90, 0, 0));
                    enemy->hardDamageEffect = Smoke(s, o, "Flame", Color(1, 0.55f, 0.1f, 0.9f));
                    enemy->lightDamageEffect = nullptr;
                    return o;
                }
                Part(s, o, "Body", kind.big ? looks.bigBody : looks.smallBody, looks.paint, {0, 0, 0});
                float roof = kind.big ? 0.6f : 0.45f;
                auto* siren = o->AddComponent<Siren>();
                siren->lights.push_back(Part(s, o, "SirenRed", looks.lamp, looks.red, {-0.12f, roof, 0}));
                siren->lights.push_back(Part(s, o, "SirenBlue", looks.lamp, looks.blue, {0.12f, roof, 0}));
                enemy->lightDamageEffect = Smoke(s, o, "LightDamage", Color(0.75f, 0.75f, 0.75f, 0.7f));
                enemy->hardDamageEffect = Smoke(s, o, "HardDamage", Color(0.12f, 0.12f, 0.12f, 0.85f));
                return o;
            }};
}

Template HelicopterTemplate(const Looks& looks) {
    return {"Helicopter", [looks](Scene& s, GameObject* parent) {
                GameObject* o = s.CreateObject("Helicopter", parent);
                auto* body = o->AddComponent<Rigidbody>();
                body->useGravity = false;
                auto* heli = o->AddComponent<Helicopter>();
                heli->moveSpeed = kHelicopterSpeed;
                heli->rotateSpeed = kHelicopterTurn;
                Part(s, o, "Body", looks.heliBody, looks.paint, {0, kHelicopterHeight, 0});
                GameObject* rotor = Part(s, o, "Rotor", looks.rotor, looks.paint, {0, kHelicopterHeight + 0.65f, 0});
                rotor->AddComponent<Rotor>()->rotSpeed = kRotorSpeed;
                return o;
            }};
}

Template CoinTemplate(const Looks& looks) {
    return {"Coin", [looks](Scene& s, GameObject* parent) {
                GameObject* o = s.CreateObject("Coin", parent);
                auto* sphere = o->AddComponent<SphereCollider>();
                sphere->isTrigger = true;
                sphere->radius = kCoinRadius;
                sphere->center = {0, kCoinRadius, 0};
                o->AddComponent<Coin>();
                GameObject* face = Part(s, o, "Face", looks.coin, looks.gold, {0, 0.45f, 0});
                face->transform().SetLocalRotation(math::Euler(90, 0, 0));
                GameObject* spin = s.CreateObject("Spin", o);
                face->SetParent(spin, false);
                spin->AddComponent<Rotor>()->rotSpeed = kCoinSpin;
                return o;
            }};
}

Template ExplosionTemplate() {
    return {"EnemyExplosion", [](Scene& s, GameObject* parent) {
                GameObject* fx = s.CreateObject("EnemyExplosion", parent);
                GameObject* up = s.CreateObject("Fire", fx);
                up->transform().SetLocalRotation(math::Euler(-90, 0, 0));
                auto* fire = up->AddComponent<ParticleSystem>();
                fire->looping = false;
                fire->duration = 1;
                fire->rateOverTime = 0;
                fire->bursts = {{0, 50}};
                fire->startLifetime = 0.8f;
                fire->startSpeed = 4;
                fire->startSize = 0.4f;
                fire->shapeAngle = 70;
                fire->startColor = Color(1.0f, 0.6f, 0.15f);
                return fx;
            }};
}

}  // namespace

void BuildChase(SceneContent& c) {
    Looks looks = MakeLooks();
    GameObject* managers = c.scene.CreateObject("ChaseManagers");

    auto* pools = managers->AddComponent<PoolManager>();
    pools->pools = {
        {EnemyManager::kSmallTag, EnemyTemplate(kSmall, looks), kSmallPoolSize},
        {EnemyManager::kBigTag, EnemyTemplate(kBig, looks), kBigPoolSize},
        {EnemyManager::kMissileTag, EnemyTemplate(kMissile, looks), kMissilePoolSize},
        {EnemyManager::kHelicopterTag, HelicopterTemplate(looks), kHelicopterPoolSize},
        {CoinManager::kCoinTag, CoinTemplate(looks), kCoinPoolSize},
    };

    auto* enemies = managers->AddComponent<EnemyManager>();
    enemies->enemyInitPosOffsets = kSpawnOffsets;
    enemies->enemyExplosionPrefab = ExplosionTemplate();
    enemies->enemyGoInSpeed = kEnemyGoInSpeed;
    enemies->outerTraceSpeed = kOuterTraceSpeed;
    enemies->innerTraceSpeed = kInnerTraceSpeed;
    enemies->enemyLoopRotSpeed = kEnemyLoopRotSpeed;
    enemies->outerTraceRadius = kOuterTraceRadius;
    enemies->innerTraceRadius = kInnerTraceRadius;

    GameObject* sirenObj = c.scene.CreateObject("SirenAudioSource", managers);
    auto* siren = sirenObj->AddComponent<AudioSource>();
    siren->loop = true;
    managers->AddComponent<SirenAudio>()->source = siren;

    auto* coins = managers->AddComponent<CoinManager>();
    coins->innerMinRadius = kInnerTraceRadius - kCoinBand;
    coins->innerMaxRadius = kInnerTraceRadius + kCoinBand;
    coins->outerMinRadius = kOuterTraceRadius - kCoinBand;
    coins->outerMaxRadius = kOuterTraceRadius + kCoinBand;
}

}  // namespace game
