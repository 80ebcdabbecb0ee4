#include "game/content/ChaseContent.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/content/ChaseModels.h"
#include "game/content/ChaseSounds.h"
#include "game/content/Explosions.h"
#include "game/content/CollisionLayers.h"
#include "game/content/SceneContent.h"
#include "game/enemies/EnemyCar.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/Helicopter.h"
#include "game/enemies/Rotor.h"
#include "game/enemies/SeeThroughOverCar.h"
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
const EnemyKind kSmall{"SmallPoliceCar", kPoliceCarSize, 3, 10, false};
const EnemyKind kBig{"BigPoliceCar", kBigPoliceCarSize, 5, 20, true};
const EnemyKind kMissile{"Missile", {0.3f, 0.3f, 0.9f}, 1, 5, false};

// CarVsCops spawn offsets from the player car, in world axes, 9 to 12 units away. Every enemy
// starts facing +z, the way the car sets off, so they start behind and beside it, each 1.5 to 2
// units outside the camera's view on a portrait (9:16 to 9:21) or 16:9 screen, and come into it
// within a second or two; none straight behind or ahead, where a chaser facing away would see the
// car dead astern and never turn.
const std::vector<Vec3> kSpawnOffsets = {
    {-6, 0, -7}, {6, 0, -7}, {-9, 0, -5}, {9, 0, -5}, {-10.5f, 0, 1}, {10.5f, 0, 1}, {-3.5f, 0, -11.5f}, {3.5f, 0, -11.5f},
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
constexpr float kHelicopterHeight = 3;
constexpr float kRotorSpeed = 900;  // degrees/s
constexpr float kTailRotorSpeed = 1500;
constexpr float kCoinSpin = 180;
constexpr float kCoinRadius = 0.4f;
// An enemy's protection outlasts the player car's (1 s) a little, so a police car that stays on
// the car hurts it again on a steady beat whatever the frame rate.
constexpr float kEnemyProtection = 1.1f;
constexpr float kExplosionSize = 1.1f;  // a police car's blast, a little over the player car's

// The parts every ground enemy shares: the "Enemy" tag, a body steered by its angular velocity
// (kept on the ground by code, so no gravity), one trigger box and the behaviour with its kind's
// values.
EnemyCar* MakeEnemy(Scene& s, GameObject* parent, const EnemyKind& kind, int layer) {
    GameObject* o = s.CreateObject(kind.name, parent);
    o->tag = "Enemy";
    o->AddComponent<Rigidbody>()->useGravity = false;
    auto* box = o->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = kind.colliderSize;
    box->center = {0, kind.colliderSize.y * 0.5f, 0};
    box->layer = layer;
    auto* enemy = o->AddComponent<EnemyCar>();
    enemy->enemyMaxHealth = kind.health;
    enemy->deathMultiplifer = kind.deathMultiplifer;
    enemy->protectionTime = kEnemyProtection;
    return enemy;
}

Template PoliceCarTemplate(const EnemyKind& kind, std::shared_ptr<const ChaseLooks> looks) {
    return {kind.name, [kind, looks](Scene& s, GameObject* parent) {
                EnemyCar* enemy = MakeEnemy(s, parent, kind, kEnemyLayer);
                GameObject* o = &enemy->gameObject();
                SirenLamps lamps = DressPoliceCar(s, *looks, o, kind.big);
                o->AddComponent<Siren>()->lights = {lamps.red, lamps.blue};
                const Vec3 smokeAt = kind.big ? kBigPoliceSmokeAt : kPoliceSmokeAt;
                enemy->lightDamageEffect = AddDamageSmoke(s, o, false, smokeAt);
                enemy->hardDamageEffect = AddDamageSmoke(s, o, true, smokeAt);
                const float trailX = kind.big ? kBigPoliceTrailX : kPoliceTrailX;
                const float trailZ = kind.big ? kBigPoliceTrailZ : kPoliceTrailZ;
                enemy->trailLeft = AddTyreTrail(s, *looks, o, -trailX, trailZ);
                enemy->trailRight = AddTyreTrail(s, *looks, o, trailX, trailZ);
                return o;
            }};
}

Template MissileTemplate(const EnemyKind& kind, std::shared_ptr<const ChaseLooks> looks) {
    return {kind.name, [kind, looks](Scene& s, GameObject* parent) {
                EnemyCar* enemy = MakeEnemy(s, parent, kind, kMissileLayer);
                GameObject* o = &enemy->gameObject();
                DressMissile(s, *looks, o);
                // A missile always shows its hard damage: the smoke of its burning tail.
                enemy->hardDamageEffect = AddDamageSmoke(s, o, true, kMissileSmokeAt);
                return o;
            }};
}

Template HelicopterTemplate(std::shared_ptr<const ChaseLooks> looks) {
    return {"Helicopter", [looks](Scene& s, GameObject* parent) {
                GameObject* o = s.CreateObject("Helicopter", parent);
                auto* body = o->AddComponent<Rigidbody>();
                body->useGravity = false;
                auto* heli = o->AddComponent<Helicopter>();
                heli->moveSpeed = kHelicopterSpeed;
                heli->rotateSpeed = kHelicopterTurn;
                HelicopterParts parts = DressHelicopter(s, *looks, o, kHelicopterHeight);
                if (parts.rotor) parts.rotor->AddComponent<Rotor>()->rotSpeed = kRotorSpeed;
                if (parts.tailRotor) parts.tailRotor->AddComponent<Rotor>()->rotSpeed = kTailRotorSpeed;
                o->AddComponent<SeeThroughOverCar>();
                return o;
            }};
}

Template CoinTemplate(std::shared_ptr<const ChaseLooks> looks) {
    return {"Coin", [looks](Scene& s, GameObject* parent) {
                GameObject* o = s.CreateObject("Coin", parent);
                auto* sphere = o->AddComponent<SphereCollider>();
                sphere->isTrigger = true;
                sphere->radius = kCoinRadius;
                sphere->center = {0, kCoinRadius, 0};
                sphere->layer = kCoinLayer;
                o->AddComponent<Coin>();
                if (GameObject* face = DressCoin(s, *looks, o)) face->AddComponent<Rotor>()->rotSpeed = kCoinSpin;
                return o;
            }};
}

}  // namespace

void BuildChase(SceneContent& c) {
    auto looks = std::make_shared<const ChaseLooks>(BuildChaseLooks());
    GameObject* managers = c.scene.CreateObject("ChaseManagers");

    auto* pools = managers->AddComponent<PoolManager>();
    pools->pools = {
        {EnemyManager::kSmallTag, PoliceCarTemplate(kSmall, looks), kSmallPoolSize},
        {EnemyManager::kBigTag, PoliceCarTemplate(kBig, looks), kBigPoolSize},
        {EnemyManager::kMissileTag, MissileTemplate(kMissile, looks), kMissilePoolSize},
        {EnemyManager::kHelicopterTag, HelicopterTemplate(looks), kHelicopterPoolSize},
        {CoinManager::kCoinTag, CoinTemplate(looks), kCoinPoolSize},
    };

    auto* enemies = managers->AddComponent<EnemyManager>();
    enemies->enemyInitPosOffsets = kSpawnOffsets;
    enemies->enemyExplosionPrefab = ExplosionTemplate("EnemyExplosion", kExplosionSize);
    enemies->enemyGoInSpeed = kEnemyGoInSpeed;
    enemies->outerTraceSpeed = kOuterTraceSpeed;
    enemies->innerTraceSpeed = kInnerTraceSpeed;
    enemies->enemyLoopRotSpeed = kEnemyLoopRotSpeed;
    enemies->outerTraceRadius = kOuterTraceRadius;
    enemies->innerTraceRadius = kInnerTraceRadius;

    GameObject* sirenObj = c.scene.CreateObject("SirenAudioSource", managers);
    auto* siren = sirenObj->AddComponent<AudioSource>();
    siren->loop = true;
    siren->clip = SirenClip();
    managers->AddComponent<SirenAudio>()->source = siren;

    auto* coins = managers->AddComponent<CoinManager>();
    coins->innerMinRadius = kInnerTraceRadius - kCoinBand;
    coins->innerMaxRadius = kInnerTraceRadius + kCoinBand;
    coins->outerMinRadius = kOuterTraceRadius - kCoinBand;
    coins->outerMaxRadius = kOuterTraceRadius + kCoinBand;
}

}  // namespace game
