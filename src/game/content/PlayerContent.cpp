#include "game/content/PlayerContent.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "engine/core/MathHelpers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureBuilder.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/content/CarModels.h"
#include "game/content/Explosions.h"
#include "game/content/Pictures.h"
#include "game/content/CollisionLayers.h"
#include "game/content/SceneContent.h"
#include "game/core/DataController.h"
#include "game/player/PlayerCar.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/NearMarker.h"
#include "game/player/SkinManager.h"
#include "game/world/DelayDestroyMyself.h"
#include "game/world/TireUv.h"

namespace game {

using namespace engine;

namespace {

// Driving. The car is 0.6 x 1.2 units; the camera shows about 8 units across at the car.
constexpr float kChaseModeSpeed = 5;        // units/s: fast enough to flee, slow enough to dodge
constexpr float kLoopModeSpeed = 3;         // units/s: a lap of radius 5 takes about 10 s
constexpr float kLoopInitRotSpeed = 34;     // degrees/s round the origin: 3 units/s at radius 5
constexpr float kRotateLerpSpeed = 3;       // 40 degrees held turns the car at 120 degrees/s
constexpr float kLerpForwardSpeed = 0.1f;   // joystick blend per frame
const Vec3 kChaseInitPos(0, 0, 0);
// On the centre line, where facing +z is the way the menus circle (clockwise from above).
const Vec3 kLoopInitPos(-5, 0, 0);

// Fever: a police car within about three car lengths, close enough to be on screen, fills the
// gauge in under 3 s; a player who keeps the chase close behind gets there.
constexpr float kFeverFillSpeed = 0.35f;
constexpr float kNearbyDist = 4.0f;
// The reach's ring in the gauge's gold, over the roads (0.01) and their dashes (0.02).
const Color kReachColour(1.0f, 0.78f, 0.12f, 1);
constexpr float kReachHeight = 0.03f;

// Colliders: the body, lifted off the ground so it never touches the ground's surfaces, and a
// wider one for the police cars of CarVsCops.
const Vec3 kBodyColliderSize(kCarWidth, 0.4f, kCarLength);
const Vec3 kChaseColliderSize(0.8f, 0.4f, 1.4f);
const Vec3 kColliderCentre(0, 0.25f, 0);

// Wheel trails behind the rear wheels.
constexpr float kTrailX = 0.24f, kTrailZ = -0.42f;
constexpr float kTrailTime = 0.7f, kTrailWidth = 0.11f, kTreadScroll = 2.0f;

GameObject* BuildTrail(SceneContent& c, GameObject* car, const char* name, float x) {
    GameObject* o = c.scene.CreateObject(name, car);
    o->transform().SetLocalPosition({x, 0.02f, kTrailZ});
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->time = kTrailTime;
    trail->minVertexDistance = kTreadSpacing;
    trail->startWidth = kTrailWidth;
    trail->endWidth = kTrailWidth * 0.6f;
    trail->startColor = Color(0.15f, 0.15f, 0.15f, 0.8f);
    trail->endColor = Color(0.15f, 0.15f, 0.15f, 0);
    trail->material = std::make_shared<Material>(name, MaterialKind::Unlit);  // one each: TireUv scrolls it
    trail->material->mainTexture = TreadPicture();
    trail->material->transparent = true;
    o->AddComponent<TireUv>()->speed = kTreadScroll;
    return o;
}

GameObject* BuildSmoke(SceneContent& c, GameObject* car, const char* name, Color colour, float rate, float size) {
    GameObject* o = c.scene.CreateObject(name, car);
    o->transform().SetLocalPosition({0, 0.35f, 0.35f});
    o->transform().SetLocalRotation(math::Euler(-90, 0, 0));  // +z up: the smoke rises
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->rateOverTime = rate;
    // Few puffs, living no longer than they read: every blended pixel of each puff's square is
    // paid for, the faded tail's too.
    ps->startLifetime = 0.75f;
    ps->startSpeed = 1.2f;
    ps->startSize = size;
    ps->shapeAngle = 20;
    ps->startColor = colour;
    ps->simulationSpace = SimulationSpace::World;
    o->SetActive(false);
    return o;
}

// The shared explosion, removing itself after its 2 s as this scene's explosions always have
// (the player manager also removes it then; whichever comes first does it).
constexpr float kPlayerExplosionSize = 1.0f;
Template PlayerExplosionTemplate() {
    Template fx = ExplosionTemplate("PlayerExplosion", kPlayerExplosionSize);
    return {fx.name, [build = fx.build](Scene& scene, GameObject* parent) {
                GameObject* root = build(scene, parent);
                root->AddComponent<DelayDestroyMyself>()->delayDuration = PlayerManager::explosionLifetime;
                return root;
            }};
}

SkinManager* BuildSkinCatalogue(SceneContent& c) {
    GameObject* obj = c.scene.CreateObject("SkinManager");
    auto* skins = obj->AddComponent<SkinManager>();
    MaterialPtr plain = std::make_shared<Material>("CarModel");
    std::vector<MeshPtr> models = BuildCarModels();
    for (std::size_t i = 0; i < models.size(); ++i) {
        // Model holders are never drawn: the catalogue only lends their meshes.
        GameObject* m = c.scene.CreateObject("CarModel" + std::to_string(i + 1), obj);
        m->AddComponent<MeshRenderer>(models[i], plain);
        m->SetActive(false);
        skins->carMeshObjs.push_back(m);
    }
    skins->carTextures = BuildSkinTextures();
    return skins;
}

PlayerCar* BuildCar(SceneContent& c, SkinManager& skins) {
    GameObject* car = c.scene.CreateObject("PlayerCar");
    car->tag = "PlayerCar";
    car->transform().SetPosition(kChaseInitPos);
    auto paint = std::make_shared<Material>("PlayerCarPaint");
    paint->mainTexture = skins.TextureOfSkin(1);
    car->AddComponent<MeshRenderer>(skins.MeshOfSkin(1), paint);

    auto* body = car->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    // The body meets everything the car can hit or take; the wider box only the chasers, so a
    // coin is taken once, not once per box.
    for (auto [size, layer] : {std::pair{kBodyColliderSize, kPlayerLayer}, std::pair{kChaseColliderSize, kPlayerChaseLayer}}) {
        auto* box = car->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        box->center = kColliderCentre;
        box->layer = layer;
    }

    auto* move = car->AddComponent<PlayerMove>();
    move->chaseModeSpeed = kChaseModeSpeed;
    move->loopModeSpeed = kLoopModeSpeed;
    move->loopInitRotSpeed = kLoopInitRotSpeed;
    move->rotateLerpSpeed = kRotateLerpSpeed;
    move->lerpForwardSpeed = kLerpForwardSpeed;

    auto* pc = car->AddComponent<PlayerCar>();
    pc->feverFillSpeed = kFeverFillSpeed;
    pc->nearbyDist = kNearbyDist;
    pc->trailLeft = BuildTrail(c, car, "TrailLeft", -kTrailX)->GetComponent<TrailRenderer>();
    pc->trailRight = BuildTrail(c, car, "TrailRight", kTrailX)->GetComponent<TrailRenderer>();
    pc->lightDamageEffect = BuildSmoke(c, car, "LightDamage", Color(0.75f, 0.75f, 0.75f, 0.75f), 10, 0.34f);
    pc->hardDamageEffect = BuildSmoke(c, car, "HardDamage", Color(0.12f, 0.12f, 0.12f, 0.9f), 16, 0.55f);
    return pc;
}

// The reach's ring, radius 1 (the marker scales it to the reach): a bright rim and, inside it, a
// faint fill rising towards the rim, in vertex colours. A ring mesh rather than a picture on a
// square: the square blended a texture over four times the rim's and fill's pixels.
MeshPtr ReachRingMesh() {
    // Few triangles: the ring is thin, and small triangles are dear to draw.
    constexpr int kSegments = 32;
    struct Edge { float radius, alpha; };
    // The fill from nothing at 0.86 to 0.28 at 0.95, where the rim starts.
    const Edge edges[] = {{0.86f, 0}, {0.95f, 0.28f}, {0.95f, 0.85f}, {1.0f, 0.85f}};
    auto m = std::make_shared<Mesh>();
    m->name = "ReachRing";
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2 * math::kPi * static_cast<float>(i) / kSegments;
        for (const Edge& e : edges) {
            m->positions.push_back({e.radius * std::sin(a), 0, e.radius * std::cos(a)});
            m->normals.push_back({0, 1, 0});
            m->colors.push_back(Color(kReachColour.r, kReachColour.g, kReachColour.b, e.alpha));
        }
    }
    constexpr auto kEdges = static_cast<std::uint32_t>(std::size(edges));
    for (std::uint32_t i = 0; i < kSegments; ++i) {
        const std::uint32_t at = i * kEdges, next = (i + 1) % kSegments * kEdges;
        for (std::uint32_t e = 0; e + 1 < kEdges; e += 2)  // two bands; clockwise seen from above, so they face up
            m->indices.insert(m->indices.end(), {at + e, at + e + 1, next + e + 1, at + e, next + e + 1, next + e});
    }
    return m;
}

void BuildNearMarker(SceneContent& c, PlayerCar& car) {
    GameObject* o = c.scene.CreateObject("NearMarker");
    o->transform().SetPosition({0, kReachHeight, 0});
    auto look = std::make_shared<Material>("NearMarker", MaterialKind::Unlit);
    look->transparent = true;
    auto* ring = o->AddComponent<MeshRenderer>(ReachRingMesh(), look);
    ring->SetEnabled(false);
    auto* marker = o->AddComponent<NearMarker>();
    marker->car = &car;
    marker->ring = ring;
}

}  // namespace

void BuildPlayer(SceneContent& c) {
    SkinManager* skins = BuildSkinCatalogue(c);
    PlayerCar* car = BuildCar(c, *skins);
    BuildNearMarker(c, *car);

    GameObject* managerObj = c.scene.CreateObject("PlayerManager");
    auto* manager = managerObj->AddComponent<PlayerManager>();
    manager->player = car;
    manager->playerChaseInitPos = kChaseInitPos;
    manager->playerLoopInitPos = kLoopInitPos;
    manager->playerExplosionPrefab = PlayerExplosionTemplate();

    // The game panel's containers come from the screens, built first.
    if (c.screens.steeringRoot) BuildSteering(c, c.screens.steeringRoot);
    if (c.screens.playerHudRoot) BuildPlayerHud(c, c.screens.playerHudRoot, *car);

    c.player.car = &car->gameObject();
    c.player.playerCar = car;
    c.player.playerManager = manager;
    c.player.skinManager = skins;
}

}  // namespace game
