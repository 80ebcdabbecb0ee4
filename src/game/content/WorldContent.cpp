#include "game/content/WorldContent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/MathHelpers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RingCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Ground.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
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
const Vec3 kCameraOffset(0, 14.5f, -5);
constexpr float kCameraPitch = 72;
constexpr float kCameraFov = 36;  // across the screen's shorter side
const Color kFogColor(0.85f, 0.82f, 0.78f);

// CarVsCops ground: 3 x 3 tiles of 30 units (a 10-unit tile mesh at scale 3) around the rig,
// over a large lawn-coloured plane that rides with the rig.
constexpr float kTileScale = 3;
constexpr float kTileLength = 10 * kTileScale;
constexpr float kGroundPlaneSize = 300;
// The lawn is mown in stripes, a light and a dark one every 3.75 units, so a tile holds 8 pairs
// and its stripes run on into the next tile's.
constexpr float kLawnPeriod = 3.75f;
constexpr int kLawnStripes = static_cast<int>(kTileLength / kLawnPeriod) * 2;
constexpr int kLawnRows = 4;           // faces along a stripe in each square between the roads, 3.2 units long
constexpr float kLawnTuck = 0.15f;     // how far the lawn reaches under a road's verge
constexpr float kLawnJitter = 0.55f;   // of a row's length: inner corners slide along their stripe
constexpr float kLawnShading = 0.05f;  // each face lighter or darker by up to half of this
// Each tile's crossing roads, over its lawn: 4.2 units wide with their verges, and a centre line
// dashed at the lawn's period (so the dashes too run on across the tiles).
constexpr float kRoadWidth = 4.2f;
constexpr float kVergeWidth = 0.46f;     // each side, its kerb line included
constexpr float kKerbLineWidth = 0.07f;  // the verge's edge along the asphalt
constexpr float kCentreLineWidth = 0.2f;
constexpr float kRoadPeriod = 3.75f;     // one dash and one gap
constexpr float kRoadLift = 0.01f;       // a layer over the one below: the road over the lawn, the dashes over the road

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
constexpr int kTrackSegments = 96;   // round every ring that meets another, so their corners meet
// Markings on the track, as rings: a white line near each edge and the centre line dashed 16
// times round (one dash every 2 units), its dashes and gaps 3 segments each.
constexpr float kTrackLineInset = 0.1f, kTrackLineWidth = 0.13f, kTrackDashWidth = 0.16f;
constexpr int kTrackDashSegments = 3;
// LoopDrive's own ground round the track: an infield lawn mown in rings and a paved plaza out to a
// stone kerb; the CarVsCops tiles are hidden in LoopDrive, so no road runs under the track.
constexpr float kPlazaOuter = 12, kPlazaKerb = 0.35f;
constexpr int kPlazaRows = 7;
constexpr float kSlabLength = 0.75f, kGrout = 0.06f;  // the slabs' size round the plaza, the joints between them
constexpr float kSlabLift = 0.01f;                   // over the grout-coloured ring that shows in the joints

// Obstacles alternate just inside and just outside the centre line; a car on the centre line
// (where the menus drive it) passes between them.
constexpr int kObstacleCount = 8;
constexpr float kObstacleRadiusIn = 4.15f, kObstacleRadiusOut = 5.85f;
constexpr float kObstacleSize = 0.3f;  // at scale 1; obstacles rest at Obstacle::restingScale

// The ground is geometry with its colours in the vertices, drawn by the renderer's untextured
// program: it covers the whole screen, and a texture read is the dearest part of a pixel. Each face has one colour, so shades change only at edges, which stay
// sharp at every distance. Faces are made from their own corners, never shared with a face of
// another colour.

const Vec3 kUp(0, 1, 0);

// Colours before the light, which brightens a face turned up by about a fifth.
const Color kLawnLight(0.43f, 0.7f, 0.31f), kLawnDark(0.37f, 0.62f, 0.28f);
const Color kLawnPlain(0.4f, 0.66f, 0.295f);  // between the two, for the plane under the tiles
const Color kAsphalt(0.33f, 0.34f, 0.37f), kTrackAsphalt(0.3f, 0.31f, 0.34f);
const Color kVerge(0.72f, 0.68f, 0.53f), kKerbLine(0.58f, 0.55f, 0.43f), kRoadDash(0.97f, 0.92f, 0.62f);
const Color kTrackLine(0.95f, 0.95f, 0.95f), kTrackDash(0.98f, 0.84f, 0.3f);
const Color kPlazaStone(0.86f, 0.8f, 0.7f), kPlazaGrout(0.64f, 0.6f, 0.54f), kPlazaKerbStone(0.62f, 0.58f, 0.52f);

// Repeatable value in [0, 1) for a lattice point and a seed.
float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65536.0f;
}

// Lighter (positive) or darker (negative) by a fraction of the colour.
Color Shaded(Color c, float by) { return {c.r * (1 + by), c.g * (1 + by), c.b * (1 + by), c.a}; }

MeshPtr GroundMesh(std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    return m;
}

// A triangle facing up, its corners in either order round it.
void Face(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Color colour) {
    if (math::Cross(b - a, c - a).y < 0) std::swap(b, c);
    auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const Vec3& p : {a, b, c}) {
        m.positions.push_back(p);
        m.normals.push_back(kUp);
        m.colors.push_back(colour);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// A four-sided face in one colour facing up, its corners in order round it.
void Quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color colour) {
    auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const Vec3& p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(kUp);
        m.colors.push_back(colour);
    }
    if (math::Cross(b - a, c - a).y >= 0)
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// Corner i of a ring of `segments` round +y from +z towards +x. Every ring that meets another
// makes its corners here with the same count, so the two edges are the same line.
Vec3 RingPoint(float radius, int i, int segments) {
    float a = 2 * math::kPi * static_cast<float>(i % segments) / static_cast<float>(segments);
    return {radius * std::sin(a), 0, radius * std::cos(a)};
}

// The band between two radii, with `inner` segments round its inner edge and `outer` (a multiple
// of them) round its outer one; colourOf(segment of the inner edge, face) colours each face.
template <class Fn>
void RingBand(Mesh& m, float r0, int inner, float r1, int outer, Fn&& colourOf) {
    const int per = outer / inner;
    int face = 0;
    for (int j = 0; j < inner; ++j) {
        const Vec3 a = RingPoint(r0, j, inner), b = RingPoint(r0, j + 1, inner);
        if (per == 1) {
            Quad(m, a, RingPoint(r1, j, outer), RingPoint(r1, j + 1, outer), b, colourOf(j, face));
            face += 2;
            continue;
        }
        for (int k = j * per; k < (j + 1) * per; ++k)
            Face(m, a, RingPoint(r1, k, outer), RingPoint(r1, k + 1, outer), colourOf(j, face++));
        if (r0 > 0) Face(m, a, RingPoint(r1, (j + 1) * per, outer), b, colourOf(j, face++));
    }
}

template <class Fn>
void RingBand(Mesh& m, float r0, float r1, int segments, Fn&& colourOf) {
    RingBand(m, r0, segments, r1, segments, std::forward<Fn>(colourOf));
}

MeshPtr PlainRing(const char* name, float inner, float outer, Color colour) {
    MeshPtr m = GroundMesh(name);
    RingBand(*m, inner, outer, kTrackSegments, [&](int, int) { return colour; });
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

// A CarVsCops tile in the mesh's own units (10 across; the tile's scale makes 30): mown lawn with
// two roads crossing at its middle, out to its four edges. Positions are worked out in world
// units about the tile's centre. The tiles are the ground (Ground), which may be painted without
// the depth test, so the layers go from the bottom up, each painted over the one before: the
// lawn, the roads, the centre dashes.
// The lawn lies only in the four squares between the roads, tucked a little under their verges
// so that no pixel along a road's edge is left unpainted.
MeshPtr TileGround(float scale) {
    MeshPtr m = GroundMesh("TileGround");
    const float half = kTileLength * 0.5f, road = kRoadWidth * 0.5f;
    auto at = [&](float x, float y, float z) { return Vec3(x / scale, y, z / scale); };

    // Stripes run along z, a light and a dark one by turns from the tile's side at x = -half, so
    // they run on into the next tile's. Each square cuts its stripes into rows of faces whose
    // inner corners slide along the stripe's edges; the stripes stay straight, and an edge on the
    // tile's side slides as the next tile's matching edge does.
    const float stripe = kTileLength / kLawnStripes, lawnEdge = road - kLawnTuck;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            // The square's x cuts: its two sides and every stripe edge between them, each with the
            // index of the stripe edge it is (the road side gets one past the last).
            const float x0 = sx < 0 ? -half : lawnEdge, x1 = sx < 0 ? -lawnEdge : half;
            std::vector<std::pair<float, int>> xs{{x0, sx < 0 ? 0 : kLawnStripes + 1}};
            for (int i = 1; i < kLawnStripes; ++i) {
                const float x = -half + static_cast<float>(i) * stripe;
                if (x > x0 + 0.01f && x < x1 - 0.01f) xs.emplace_back(x, i);
            }
            xs.emplace_back(x1, sx < 0 ? kLawnStripes + 1 : 0);
            const float z0 = sz < 0 ? -half : lawnEdge, z1 = sz < 0 ? -lawnEdge : half;
            const float row = (z1 - z0) / kLawnRows;
            auto corner = [&](int k, int j) {
                float z = z0 + static_cast<float>(j) * row;
                if (j > 0 && j < kLawnRows) z += (Hash(xs[k].second, j, sz < 0 ? 1 : 6) - 0.5f) * kLawnJitter * row;
                return at(xs[k].first, 0, z);
            };
            for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
                const int i = static_cast<int>((0.5f * (xs[k].first + xs[k + 1].first) + half) / stripe);
                const Color base = i % 2 == 0 ? kLawnLight : kLawnDark;
                for (int j = 0; j < kLawnRows; ++j) {
                    const int q = static_cast<int>(k), cell = j + (sz < 0 ? 0 : kLawnRows);
                    const Vec3 a = corner(q, j), b = corner(q + 1, j), c = corner(q + 1, j + 1), d = corner(q, j + 1);
                    auto shade = [&](int face) { return Shaded(base, (Hash(i, cell, 2 + face) - 0.5f) * kLawnShading); };
                    if (Hash(i, cell, 4) < 0.5f) {
                        Face(*m, a, b, c, shade(0));
                        Face(*m, a, c, d, shade(1));
                    } else {
                        Face(*m, a, b, d, shade(0));
                        Face(*m, b, c, d, shade(1));
                    }
                }
            }
        }

    // A rectangle on one of the roads: `across` and `along` are its spans across and along the
    // road that runs along z (alongZ) or along x.
    auto onRoad = [&](bool alongZ, Vec2 across, Vec2 along, float y, Color c) {
        auto p = [&](float s, float t) { return alongZ ? at(s, y, t) : at(t, y, s); };
        Quad(*m, p(across.x, along.x), p(across.x, along.y), p(across.y, along.y), p(across.y, along.x), c);
    };

    // Across a road: verge, kerb line, asphalt, kerb line, verge. The crossing is plain asphalt,
    // cut at the same places as the arms, so that every edge it shares with an arm has the same corners.
    const float asphaltEdge = road - kVergeWidth, kerbEdge = asphaltEdge + kKerbLineWidth;
    const float cuts[] = {-road, -kerbEdge, -asphaltEdge, asphaltEdge, kerbEdge, road};
    const Color bands[] = {kVerge, kKerbLine, kAsphalt, kKerbLine, kVerge};
    constexpr int kBands = 5;
    for (int i = 0; i < kBands; ++i) {
        for (int j = 0; j < kBands; ++j) onRoad(true, {cuts[i], cuts[i + 1]}, {cuts[j], cuts[j + 1]}, kRoadLift, kAsphalt);
        for (bool alongZ : {true, false})
            for (Vec2 arm : {Vec2(-half, -road), Vec2(road, half)})
                onRoad(alongZ, {cuts[i], cuts[i + 1]}, arm, kRoadLift, bands[i]);
    }

    // Centre dashes: along either road the second half of every period, as a world position, so
    // each tile (a whole number of periods) carries the same dashes. The crossing has none.
    const Vec2 centre(-kCentreLineWidth * 0.5f, kCentreLineWidth * 0.5f);
    for (bool alongZ : {true, false})
        for (float start = -half; start < half; start += kRoadPeriod)
            for (Vec2 arm : {Vec2(-half, -road), Vec2(road, half)}) {
                float from = std::max(start + kRoadPeriod * 0.5f, arm.x), to = std::min(start + kRoadPeriod, arm.y);
                if (from < to) onRoad(alongZ, centre, {from, to}, 2 * kRoadLift, kRoadDash);
            }
    return m;
}

// LoopDrive's track: asphalt between the walls, a white line near each edge and the dashed centre line.
MeshPtr TrackGround() {
    MeshPtr m = GroundMesh("TrackGround");
    const float centre = (kTrackInner + kTrackOuter) * 0.5f, dash = kTrackDashWidth * 0.5f;
    const float lineIn = kTrackInner + kTrackLineInset, lineOut = kTrackOuter - kTrackLineInset;
    struct Ring { float from, to; Color colour; bool dashed; };
    const Ring rings[] = {
        {kTrackInner, lineIn, kTrackAsphalt, false},
        {lineIn, lineIn + kTrackLineWidth, kTrackLine, false},
        {lineIn + kTrackLineWidth, centre - dash, kTrackAsphalt, false},
        {centre - dash, centre + dash, kTrackDash, true},
        {centre + dash, lineOut - kTrackLineWidth, kTrackAsphalt, false},
        {lineOut - kTrackLineWidth, lineOut, kTrackLine, false},
        {lineOut, kTrackOuter, kTrackAsphalt, false},
    };
    for (const Ring& r : rings)
        RingBand(*m, r.from, r.to, kTrackSegments, [&](int segment, int) {
            bool gap = r.dashed && (segment / kTrackDashSegments) % 2 == 1;
            return gap ? kTrackAsphalt : r.colour;
        });
    return m;
}

// The infield inside the track: lawn mown in rings, light and dark by turns, with fewer faces
// towards the middle.
MeshPtr InfieldGround() {
    MeshPtr m = GroundMesh("InfieldGround");
    struct Ring { float outer; int segments; };
    const Ring rings[] = {{0.66f, 24}, {1.32f, 48}, {1.98f, 48}, {2.64f, 96}, {kTrackInner, kTrackSegments}};
    float inner = 0;
    int innerSegments = 8;
    int n = 0;
    for (const Ring& r : rings) {
        const Color base = n % 2 == 0 ? kLawnLight : kLawnDark;
        RingBand(*m, inner, innerSegments, r.outer, r.segments, [&](int, int face) {
            return Shaded(base, (Hash(n, face, 5) - 0.5f) * kLawnShading);
        });
        inner = r.outer;
        innerSegments = r.segments;
        ++n;
    }
    return m;
}

// The plaza round the track: rows of slabs, each row staggered by half a slab against the one
// inside it, over a ring of grout that shows in the joints. The slabs alternate between two tones
// a little apart, and each is a touch different again.
MeshPtr PlazaGround() {
    MeshPtr m = GroundMesh("PlazaGround");
    const float rowWidth = (kPlazaOuter - kTrackOuter) / kPlazaRows, g = kGrout * 0.5f;
    for (int row = 0; row < kPlazaRows; ++row) {
        const float r0 = kTrackOuter + row * rowWidth, r1 = r0 + rowWidth, mid = (r0 + r1) * 0.5f;
        const int slabs = static_cast<int>(std::lround(2 * math::kPi * mid / kSlabLength));
        const float step = 2 * math::kPi / static_cast<float>(slabs), stagger = row % 2 == 0 ? 0 : step * 0.5f;
        for (int k = 0; k < slabs; ++k) {
            // The joints are as wide at the slab's inner and outer ends.
            float a0 = stagger + k * step, a1 = a0 + step;
            auto p = [](float r, float a) { return Vec3(r * std::sin(a), kSlabLift, r * std::cos(a)); };
            float in = r0 + g, out = r1 - g;
            float tone = ((k + row) % 2 == 0 ? 0.03f : -0.03f) + (Hash(row, k, 6) - 0.5f) * 0.04f;
            Quad(*m, p(in, a0 + g / in), p(out, a0 + g / out), p(out, a1 - g / out), p(in, a1 - g / in),
                 Shaded(kPlazaStone, tone));
        }
    }
    RingBand(*m, kTrackOuter, kPlazaOuter, kTrackSegments, [](int, int) { return kPlazaGrout; });
    return m;
}

// Colours come from the vertices (the ground, the walls, the cones) or the material's colour.
MaterialPtr Untextured(const char* name, Color colour = Color::White()) {
    auto m = std::make_shared<Material>(name);
    m->color = colour;
    return m;
}

void BuildLook(SceneContent& c) {
    auto* settings = c.scene.GetSystem<RenderSettings>();
    if (!settings) settings = &c.scene.AddSystem<RenderSettings>();
    settings->ambientLight = Color(0.45f, 0.47f, 0.52f);
    settings->fog = true;
    settings->fogColor = kFogColor;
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
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = kCameraFov;
    camera->fieldOfViewAcrossShorterSide = true;
    // Its highest ray points 32 degrees below the horizon in a window of any shape, and the ground
    // reaches past everything it sees: no sky ever shows, so a plain clear spares the sky's
    // full-screen pass.
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = kFogColor;
    c.world.cameraRig = rig;
    c.world.mainCamera = cam;

    GameObject* managerObj = c.scene.CreateObject("CamManager");
    managerObj->AddComponent<CamManager>()->dadCamera = rig;
}

GameObject* BuildChaseGround(SceneContent& c) {
    GameObject* tiles = c.scene.CreateObject("ChaseModeTiles");
    // The tiles are the CarVsCops ground: flat at y = 0, nothing under them is meant to show
    // (the backdrop plane is off there, and taken coins wait at y = -10), and all else stands
    // on them.
    tiles->AddComponent<Ground>();
    MeshPtr tileMesh = TileGround(kTileScale);
    MaterialPtr tileMat = Untextured("GroundTile");
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j) {
            GameObject* tile = c.scene.CreateObject("Tile" + std::to_string((i + 1) * 3 + j + 1), tiles);
            tile->transform().SetPosition({i * kTileLength, 0, j * kTileLength});
            tile->transform().SetLocalScale({kTileScale, 1, kTileScale});
            tile->AddComponent<MeshRenderer>(tileMesh, tileMat);
            tile->AddComponent<ChaseModePlane>();
        }

    // One plain colour, so nothing on it shows that it rides with the rig (ChaseModeGround would
    // keep a picture on it fixed in the world).
    GameObject* plane = c.scene.CreateObject("ChaseModeGround", c.world.cameraRig);
    plane->transform().SetLocalPosition({0, -0.02f, 0});
    // Under the tiles, which cover the view: drawn after them, its hidden pixels cost no shading.
    MaterialPtr backdrop = Untextured("Grass", kLawnPlain);
    backdrop->drawOrder = 1;
    plane->AddComponent<MeshRenderer>(MeshBuilder::Plane(kGroundPlaneSize, kGroundPlaneSize, 30), backdrop);  // fogged per vertex
    plane->AddComponent<ChaseModeGround>()->plane = plane;
    c.world.chaseGround = plane;
    return tiles;
}

GameObject* BuildWall(SceneContent& c, GameObject* parent, const char* name, float trackEdge, bool isInner) {
    GameObject* wall = c.scene.CreateObject(name, parent);
    float side = isInner ? -1.0f : 1.0f;  // away from the track
    float kerbFar = trackEdge + side * kWallThickness, triggerFar = trackEdge + side * kWallTriggerThickness;
    wall->AddComponent<MeshRenderer>(
        WallRing(std::min(trackEdge, kerbFar), std::max(trackEdge, kerbFar), kWallHeight, kWallSegments),
        Untextured("Wall"));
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
    MaterialPtr mat = Untextured("Obstacle");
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

void BuildLoopTrack(SceneContent& c, GameObject* chaseTiles) {
    GameObject* track = c.scene.CreateObject("driveModeGround");
    auto flat = [&](const char* name, MeshPtr mesh, MaterialPtr material) {
        GameObject* o = c.scene.CreateObject(name, track);
        o->transform().SetLocalPosition({0, kTrackLift, 0});
        o->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    };
    flat("Track", TrackGround(), Untextured("Track"));
    flat("Infield", InfieldGround(), Untextured("Infield"));
    flat("Plaza", PlazaGround(), Untextured("Plaza"));
    flat("PlazaKerb", PlainRing("PlazaKerb", kPlazaOuter, kPlazaOuter + kPlazaKerb, kPlazaKerbStone), Untextured("PlazaKerb"));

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
    GameObject* tiles = BuildChaseGround(content);
    BuildLoopTrack(content, tiles);
}

}  // namespace game
