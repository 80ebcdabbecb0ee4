#include "game/content/WorldContent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/MathHelpers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RingCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/content/Pictures.h"
#include "game/content/CollisionLayers.h"
#include "game/content/SceneContent.h"
#include "game/content/Sky.h"
#include "game/enemies/Obstacle.h"
#include "game/player/CamManager.h"
#include "game/player/PlayerCollision.h"
#include "game/world/ChaseModeGround.h"
#include "game/world/ChaseModePlane.h"
#include "game/world/SceneManager.h"
#include "game/world/SkyBoxChanger.h"
#include "game/world/SkyBoxManager.h"

namespace game {

using namespace engine;

namespace {

// Camera: high behind the car, looking down steeply, so a portrait screen shows the road ahead
// and the police cars closing in from the sides.
const Vec3 kCameraOffset(0, 11, -6.5f);
constexpr float kCameraPitch = 57;
constexpr float kCameraFov = 50;

// CarVsCops ground: 3 x 3 tiles of 30 units (a 10-unit tile mesh at scale 3) around the rig,
// over a large grass plane that rides with the rig and scrolls its texture.
constexpr float kTileScale = 3;
constexpr float kTileLength = 10 * kTileScale;
constexpr float kGroundPlaneSize = 300;
// The lawn repeats every 3.75 units on the plane and on the tiles alike (8 repeats a tile), so
// the tiles' grass meets itself at their edges.
constexpr float kGrassPeriod = 3.75f;
constexpr float kGroundRepeats = kGroundPlaneSize / kGrassPeriod;
// Each tile's roads, drawn over its grass: 4.2 units wide with their verges, one dash every
// 3.75 units, so the dashes run on across the tiles.
constexpr float kRoadWidth = 4.2f;
constexpr float kRoadPeriod = 3.75f;
constexpr float kRoadLift = 0.01f;

// LoopDrive track: drivable between the walls (3.3 to 6.7), centre line at 5. The walls keep
// clear of the middle band 4 to 6 by more than the car's half-diagonal (0.67), so a car touching
// a wall is always outside the band, where its bounce is not released early.
constexpr float kTrackInner = 3.3f, kTrackOuter = 6.7f;
constexpr float kWallThickness = 0.4f, kWallHeight = 0.5f;
// The walls' triggers reach further out of the track than the kerbs drawn: a car turning round
// runs on for about a unit, and must stay inside the trigger rather than leave it and touch the
// wall again from behind.
constexpr float kWallTriggerThickness = 1.5f;
constexpr int kWallSegments = 64;
constexpr float kTrackLift = 0.01f;  // above the ground plane, which still reaches past the plaza
constexpr float kTrackRepeats = 16;  // dashes round the track: one every 2 units on the centre line
// LoopDrive's own ground round the track: an infield lawn and a paved plaza out to a stone kerb;
// the CarVsCops tiles are hidden in LoopDrive, so no road runs under the track.
constexpr float kPlazaOuter = 12, kPlazaKerb = 0.35f, kPlazaPeriod = 3;

// Obstacles alternate just inside and just outside the centre line; a car on the centre line
// (where the menus drive it) passes between them.
constexpr int kObstacleCount = 8;
constexpr float kObstacleRadiusIn = 4.15f, kObstacleRadiusOut = 5.85f;
constexpr float kObstacleSize = 0.3f;  // at scale 1; obstacles rest at Obstacle::restingScale

// A flat ring. Its uvs run round it (u, `uRepeats` times) and across it (v), or, with a
// `planarPeriod`, lie flat in x and z at one repeat per period: a picture laid on the ground
// rather than wrapped round, which would crowd it towards the centre into a moire.
MeshPtr Annulus(float inner, float outer, int segments, float uRepeats, float planarPeriod = 0) {
    auto m = std::make_shared<Mesh>();
    m->name = "Annulus";
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * math::kPi * i / segments, u = uRepeats * i / segments;
        Vec3 dir(std::sin(a), 0, std::cos(a));
        for (auto [r, v] : {std::pair{inner, 0.0f}, std::pair{outer, 1.0f}}) {
            Vec3 p = dir * r;
            m->positions.push_back(p);
            m->normals.push_back({0, 1, 0});
            m->uvs.push_back(planarPeriod > 0 ? Vec2(p.x, p.z) / planarPeriod : Vec2(u, v));
        }
    }
    for (int i = 0; i < segments; ++i) {
        std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        // Clockwise seen from above in a left-handed world: Cross(b - a, c - a) points up.
        m->indices.insert(m->indices.end(), {a, b, c, c, b, d});
    }
    return m;
}

MeshPtr WallRing(float inner, float outer, float height, int segments) {
    std::vector<MeshBuilder::Part> parts;
    float mid = (inner + outer) * 0.5f, chord = 2 * mid * std::tan(math::kPi / segments) + 0.02f;
    MeshPtr box = MeshBuilder::Box({outer - inner, height, chord});
    for (int i = 0; i < segments; ++i) {
        float deg = 360.0f * i / segments;
        Mat4 m = glm::rotate(Mat4(1.0f), deg * math::kDeg2Rad, Vec3(0, 1, 0));
        m = glm::translate(m, Vec3(mid, height * 0.5f, 0));
        Color c = i % 2 == 0 ? Color(0.92f, 0.2f, 0.18f) : Color(0.95f, 0.95f, 0.95f);
        parts.push_back({box, m, c});
    }
    return MeshBuilder::Combine(parts, "Wall");
}

// A tile's crossing roads in the tile mesh's own units (10 across; the tile's scale makes 30):
// a plain square where they cross and four arms out to the tile's edges. u runs across a road,
// v along it in world units, so the dashes line up from tile to tile.
MeshPtr TileRoads(float scale) {
    auto m = std::make_shared<Mesh>();
    m->name = "TileRoads";
    const float half = 5, w = kRoadWidth * 0.5f / scale;
    // a, a + along z, a + along x, a + both: Cross(+z, +x) faces up.
    auto quad = [&](Vec3 a, Vec3 dz, Vec3 dx, Vec2 ua, Vec2 udz, Vec2 udx) {
        auto base = static_cast<std::uint32_t>(m->positions.size());
        for (auto [p, uv] : {std::pair{a, ua}, {a + dz, ua + udz}, {a + dx, ua + udx}, {a + dz + dx, ua + udz + udx}}) {
            m->positions.push_back(p + Vec3(0, kRoadLift, 0));
            m->normals.push_back({0, 1, 0});
            m->uvs.push_back(uv);
        }
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    };
    const float len = (half - w) * scale / kRoadPeriod, start = w * scale / kRoadPeriod;
    // The crossing is plain asphalt: every corner samples the same spot beside the centre line.
    const Vec2 asphalt(0.3f, 0.75f);
    quad({-w, 0, -w}, {0, 0, 2 * w}, {2 * w, 0, 0}, asphalt, {0, 0}, {0, 0});
    // Arms along z (u across x) and along x (u across z).
    quad({-w, 0, w}, {0, 0, half - w}, {2 * w, 0, 0}, {0, start}, {0, len}, {1, 0});
    quad({-w, 0, -half}, {0, 0, half - w}, {2 * w, 0, 0}, {0, -start - len}, {0, len}, {1, 0});
    quad({w, 0, -w}, {0, 0, 2 * w}, {half - w, 0, 0}, {0, start}, {1, 0}, {0, len});
    quad({-half, 0, -w}, {0, 0, 2 * w}, {half - w, 0, 0}, {0, -start - len}, {1, 0}, {0, len});
    return m;
}

MaterialPtr Lit(const char* name, PicturePtr texture, Vec2 repeats = {1, 1}) {
    auto m = std::make_shared<Material>(name);
    m->mainTexture = std::move(texture);
    m->textureScale = repeats;
    return m;
}

void BuildLook(SceneContent& c) {
    auto* settings = c.scene.GetSystem<RenderSettings>();
    if (!settings) settings = &c.scene.AddSystem<RenderSettings>();
    settings->ambientLight = Color(0.45f, 0.47f, 0.52f);
    settings->fog = true;
    settings->fogColor = Color(0.85f, 0.82f, 0.78f);
    settings->fogStartDistance = 30;
    settings->fogEndDistance = 90;

    GameObject* sun = c.scene.CreateObject("Directional Light");
    sun->transform().SetRotation(math::Euler(50, -30, 0));
    sun->AddComponent<Light>()->intensity = 0.95f;

    GameObject* sky = c.scene.CreateObject("SkyBoxManager");
    auto* manager = sky->AddComponent<SkyBoxManager>();
    SkyContent skies = BuildSkies();
    manager->skyBoxes = skies.skyBoxes;
    manager->sunsetArray = skies.sunsetArray;
    manager->snowMountainArray = skies.snowMountainArray;
    manager->coolFieldArray = skies.coolFieldArray;
    settings->skybox = skies.skyBoxes.front();  // until the first change
    sky->AddComponent<SkyBoxChanger>();
}

void BuildCamera(SceneContent& c) {
    GameObject* rig = c.scene.CreateObject("dadCamera");
    GameObject* cam = c.scene.CreateObject("Main Camera", rig);
    cam->tag = "MainCamera";
    cam->transform().SetLocalPosition(kCameraOffset);
    cam->transform().SetLocalRotation(math::Euler(kCameraPitch, 0, 0));
    cam->AddComponent<Camera>()->fieldOfView = kCameraFov;
    c.world.cameraRig = rig;
    c.world.mainCamera = cam;

    GameObject* managerObj = c.scene.CreateObject("CamManager");
    managerObj->AddComponent<CamManager>()->dadCamera = rig;
}

GameObject* BuildChaseGround(SceneContent& c, const PicturePtr& grass) {
    GameObject* tiles = c.scene.CreateObject("ChaseModeTiles");
    MeshPtr tileMesh = MeshBuilder::Plane(10, 10);
    MaterialPtr tileMat = Lit("GroundTile", grass, Vec2(kTileLength / kGrassPeriod));
    MeshPtr roadMesh = TileRoads(kTileScale);
    MaterialPtr roadMat = Lit("Road", RoadPicture());
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            GameObject* tile = c.scene.CreateObject("Tile" + std::to_string((i + 1) * 3 + j + 1), tiles);
            tile->transform().SetPosition({i * kTileLength, 0, j * kTileLength});
            tile->transform().SetLocalScale({kTileScale, 1, kTileScale});
            tile->AddComponent<MeshRenderer>(tileMesh, tileMat);
            tile->AddComponent<ChaseModePlane>();
            c.scene.CreateObject("Roads", tile)->AddComponent<MeshRenderer>(roadMesh, roadMat);
        }

    // Turned half round so that its uvs run against the world axes: the scroll offset
    // (-x, -z) x uvSpeed then keeps the grass fixed in the world.
    GameObject* plane = c.scene.CreateObject("ChaseModeGround", c.world.cameraRig);
    plane->transform().SetLocalPosition({0, -0.02f, 0});
    plane->transform().SetLocalRotation(math::Euler(0, 180, 0));
    // Under the tiles, which cover the view: drawn after them, its hidden pixels cost no shading.
    MaterialPtr backdrop = Lit("Grass", grass, {kGroundRepeats, kGroundRepeats});
    backdrop->drawOrder = 1;
    plane->AddComponent<MeshRenderer>(MeshBuilder::Plane(kGroundPlaneSize, kGroundPlaneSize), backdrop);
    auto* ground = plane->AddComponent<ChaseModeGround>();
    ground->plane = plane;
    ground->uvSpeed = kGroundRepeats / kGroundPlaneSize;
    c.world.chaseGround = plane;
    return tiles;
}

GameObject* BuildWall(SceneContent& c, GameObject* parent, const char* name, float trackEdge, bool isInner) {
    GameObject* wall = c.scene.CreateObject(name, parent);
    float side = isInner ? -1.0f : 1.0f;  // away from the track
    float kerbFar = trackEdge + side * kWallThickness, triggerFar = trackEdge + side * kWallTriggerThickness;
    wall->AddComponent<MeshRenderer>(
        WallRing(std::min(trackEdge, kerbFar), std::max(trackEdge, kerbFar), kWallHeight, kWallSegments),
        Lit("Wall", nullptr));
    auto* ring = wall->AddComponent<RingCollider>();
    ring->isTrigger = true;
    ring->innerRadius = std::min(trackEdge, triggerFar);
    ring->outerRadius = std::max(trackEdge, triggerFar);
    ring->height = kWallHeight;
    ring->segments = kWallSegments;
    ring->center = {0, kWallHeight * 0.5f, 0};
    ring->layer = kWorldLayer;
    wall->AddComponent<PlayerCollision>()->isInnerWall = isInner;
    return wall;
}

void BuildObstacles(SceneContent& c, GameObject* centre) {
    MeshPtr cone = MeshBuilder::Combine(
        {{MeshBuilder::Cylinder(kObstacleSize * 0.5f, kObstacleSize, 12),
          glm::translate(Mat4(1.0f), Vec3(0, kObstacleSize * 0.5f, 0)), Color(1.0f, 0.55f, 0.1f)},
         {MeshBuilder::Cylinder(kObstacleSize * 0.52f, kObstacleSize * 0.25f, 12),
          glm::translate(Mat4(1.0f), Vec3(0, kObstacleSize * 0.55f, 0)), Color(0.95f, 0.95f, 0.95f)}},
        "Obstacle");
    MaterialPtr mat = Lit("Obstacle", nullptr);
    for (int i = 0; i < kObstacleCount; ++i) {
        float a = 2 * math::kPi * i / kObstacleCount;
        float r = i % 2 == 0 ? kObstacleRadiusIn : kObstacleRadiusOut;
        GameObject* o = c.scene.CreateObject("Obstacle" + std::to_string(i + 1), centre);
        o->tag = "Obstacle";
        o->transform().SetLocalPosition({r * std::sin(a), 0, r * std::cos(a)});
        o->transform().SetLocalScale(Vec3(Obstacle::restingScale));
        o->AddComponent<MeshRenderer>(cone, mat);
        auto* box = o->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = Vec3(kObstacleSize);
        box->center = {0, kObstacleSize * 0.5f, 0};
        box->layer = kWorldLayer;
        o->AddComponent<Obstacle>();
    }
}

void BuildLoopTrack(SceneContent& c, const PicturePtr& grass, GameObject* chaseTiles) {
    GameObject* track = c.scene.CreateObject("driveModeGround");
    auto flat = [&](const char* name, MeshPtr mesh, MaterialPtr material) {
        GameObject* o = c.scene.CreateObject(name, track);
        o->transform().SetLocalPosition({0, kTrackLift, 0});
        o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    };
    flat("Track", Annulus(kTrackInner, kTrackOuter, 96, kTrackRepeats), Lit("Track", TrackPicture()));
    flat("Infield", Annulus(0, kTrackInner, 48, 1, kGrassPeriod), Lit("Infield", grass));
    flat("Plaza", Annulus(kTrackOuter, kPlazaOuter, 96, 1, kPlazaPeriod), Lit("Plaza", PlazaPicture()));
    MaterialPtr kerb = Lit("PlazaKerb", nullptr);
    kerb->color = Color(0.62f, 0.58f, 0.52f);
    flat("PlazaKerb", Annulus(kPlazaOuter, kPlazaOuter + kPlazaKerb, 96, 1), kerb);

    c.world.loopCenter = c.scene.CreateObject("loopCenter", track);
    c.world.innerWall = BuildWall(c, track, "InnerWall", kTrackInner, true);
    c.world.outerWall = BuildWall(c, track, "OuterWall", kTrackOuter, false);
    c.world.obstacleCenter = c.scene.CreateObject("obstacleCenter", track);
    BuildObstacles(c, c.world.obstacleCenter);
    c.world.driveModeGround = track;
    track->SetActive(false);  // CarVsCops is the mode until one is chosen

    GameObject* managerObj = c.scene.CreateObject("SceneManager");
    auto* manager = managerObj->AddComponent<SceneManager>();
    manager->driveModeGround = track;
    manager->loopCenter = c.world.loopCenter;
    manager->obstacleCenter = c.world.obstacleCenter;
    manager->chaseModeTiles = chaseTiles;
    manager->chaseModeBackdrop = c.world.chaseGround;
    if (auto* r = c.world.chaseGround->GetComponent<MeshRenderer>()) r->SetEnabled(false);  // CarVsCops first
    c.world.sceneManager = manager;
}

}  // namespace

void BuildWorld(SceneContent& content) {
    BuildLook(content);
    BuildCamera(content);
    PicturePtr grass = GrassPicture();  // one lawn for the plane, the tiles and the infield
    GameObject* tiles = BuildChaseGround(content, grass);
    BuildLoopTrack(content, grass, tiles);
}

}  // namespace game
