#include "game/content/ChaseModels.h"

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureBuilder.h"
#include "engine/render/TrailRenderer.h"
#include "game/content/Pictures.h"

namespace game {

using namespace engine;
using Part = MeshBuilder::Part;

namespace {

// Palette: saturated and a little lighter than life, so the shapes read from the high camera.
const Color kPoliceBlack(0.07f, 0.07f, 0.09f);
const Color kPoliceWhite(0.96f, 0.96f, 0.97f);
const Color kPoliceNavy(0.1f, 0.2f, 0.55f);
const Color kGlass(0.22f, 0.32f, 0.48f);
const Color kCanopy(0.5f, 0.72f, 0.9f);
const Color kTrim(0.26f, 0.27f, 0.3f);
const Color kTyre(0.1f, 0.1f, 0.1f);
const Color kHeadLamp(1.0f, 0.96f, 0.75f);
const Color kTailLamp(0.85f, 0.08f, 0.06f);
const Color kLensRed(0.35f, 0.05f, 0.05f);   // an unlit lamp
const Color kLensBlue(0.05f, 0.08f, 0.35f);
const Color kMissileWhite(0.95f, 0.95f, 0.93f);
const Color kMissileRed(0.9f, 0.12f, 0.08f);
const Color kGoldRim(0.92f, 0.6f, 0.08f);
const Color kGoldFace(1.0f, 0.8f, 0.22f);
const Color kGoldStar(1.0f, 0.92f, 0.5f);

constexpr float kMissileLift = 0.35f;  // flies this high over its object's origin
constexpr float kCoinLift = 0.5f;
const char* kRoofNumber = "07";

Mat4 At(Vec3 p) { return glm::translate(Mat4(1.0f), p); }
Mat4 At(Vec3 p, Vec3 scale) { return glm::scale(At(p), scale); }
// Turns meshes built along +y (lathes, cylinders) to lie along +z.
Mat4 AlongZ() { return glm::rotate(Mat4(1.0f), math::kPi * 0.5f, Vec3(1, 0, 0)); }
Mat4 AboutY(float degrees) { return glm::rotate(Mat4(1.0f), degrees * math::kDeg2Rad, Vec3(0, 1, 0)); }

std::uint32_t AddVertex(Mesh& m, Vec3 p, Vec3 n) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back({0, 0});
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// A surface of revolution about +y. `profile` is (radius, y) from the bottom round the outside
// to the top; each band is shaded flat along the profile and smooth around the axis, which
// keeps the faceted low-poly look.
MeshPtr Lathe(const std::vector<Vec2>& profile, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Lathe";
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        Vec2 a = profile[k], b = profile[k + 1];
        Vec2 n2 = math::Normalized(Vec2(b.y - a.y, -(b.x - a.x)));
        auto first = static_cast<std::uint32_t>(m->positions.size());
        for (int i = 0; i <= segments; ++i) {
            float angle = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
            Vec3 d(std::sin(angle), 0, std::cos(angle));
            Vec3 n(d.x * n2.x, n2.y, d.z * n2.x);
            AddVertex(*m, d * a.x + Vec3(0, a.y, 0), n);
            AddVertex(*m, d * b.x + Vec3(0, b.y, 0), n);
        }
        for (int i = 0; i < segments; ++i) {
            std::uint32_t b0 = first + 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
            m->indices.insert(m->indices.end(), {b0, b1, t0, b1, t1, t0});
        }
    }
    return m;
}

// A flat shape extruded along z, `depth` thick and centred on z = 0. The outline runs
// counter-clockwise seen from +z and must be visible whole from its first point's centre
// (a star is). Without `sides`, only the two ends.
MeshPtr Prism(const std::vector<Vec2>& outline, float depth, bool sides = true) {
    auto m = std::make_shared<Mesh>();
    m->name = "Prism";
    const float h = depth * 0.5f;
    const auto n = static_cast<std::uint32_t>(outline.size());
    for (float side : {1.0f, -1.0f}) {
        std::uint32_t centre = AddVertex(*m, {0, 0, side * h}, {0, 0, side});
        for (Vec2 p : outline) AddVertex(*m, {p.x, p.y, side * h}, {0, 0, side});
        for (std::uint32_t i = 0; i < n; ++i) {
            std::uint32_t a = centre + 1 + i, b = centre + 1 + (i + 1) % n;
            if (side > 0)
                m->indices.insert(m->indices.end(), {centre, a, b});
            else
                m->indices.insert(m->indices.end(), {centre, b, a});
        }
    }
    for (std::uint32_t i = 0; sides && i < n; ++i) {
        Vec2 p = outline[i], q = outline[(i + 1) % n];
        Vec3 normal = math::Normalized(Vec3(q.y - p.y, -(q.x - p.x), 0));
        std::uint32_t a = AddVertex(*m, {p.x, p.y, -h}, normal), b = AddVertex(*m, {q.x, q.y, -h}, normal);
        std::uint32_t c = AddVertex(*m, {q.x, q.y, h}, normal), d = AddVertex(*m, {p.x, p.y, h}, normal);
        m->indices.insert(m->indices.end(), {a, b, c, a, c, d});
    }
    return m;
}

std::vector<Vec2> StarOutline(float outer, float inner) {
    std::vector<Vec2> out;
    for (int i = 0; i < 10; ++i) {
        float angle = math::kPi * 0.5f + math::kPi * static_cast<float>(i) / 5.0f;  // first point up
        float r = i % 2 == 0 ? outer : inner;
        out.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return out;
}

// Parts of one model in its own coordinates, combined into a single mesh.
class Model {
public:
    Model& Box(Vec3 centre, Vec3 size, Color c) { return Add(MeshBuilder::Box(size), At(centre), c); }
    Model& Add(MeshPtr mesh, Mat4 transform, Color c) {
        parts_.push_back({std::move(mesh), transform, c});
        return *this;
    }
    // Four wheels at x = +-halfTrack, z = +-halfBase, resting on y = 0, as boxes: from the chase
    // camera only a sliver of tread shows beside the body, the same for a box as for a round
    // wheel, and a box has a third of an eight-sided wheel's triangles.
    Model& Wheels(float halfTrack, float halfBase, float radius, float width) {
        for (float x : {-halfTrack, halfTrack})
            for (float z : {-halfBase, halfBase}) Box({x, radius, z}, {width, 2 * radius, 2 * radius}, kTyre);
        return *this;
    }
    // A pair of lamps (or windows) mirrored about x = 0: flat plates on the outside of a thin
    // box of `size` at `right`, whose thinnest side says which way they face. The box's rims
    // are a pixel high from the camera, yet each is two more triangles.
    Model& Lamps(Vec3 right, Vec3 size, Color c) {
        for (float side : {1.0f, -1.0f}) {
            const Vec3 at(right.x * side, right.y, right.z);
            if (size.x <= size.z)  // facing out sideways
                Add(MeshBuilder::Plane(size.y, size.z),
                    At(at + Vec3(std::copysign(size.x * 0.5f, at.x), 0, 0)) *
                        glm::rotate(Mat4(1.0f), std::copysign(math::kPi * 0.5f, -at.x), Vec3(0, 0, 1)),
                    c);
            else  // facing forwards or backwards
                Add(MeshBuilder::Plane(size.x, size.y),
                    At(at + Vec3(0, 0, std::copysign(size.z * 0.5f, at.z))) *
                        glm::rotate(Mat4(1.0f), std::copysign(math::kPi * 0.5f, at.z), Vec3(1, 0, 0)),
                    c);
        }
        return *this;
    }
    MeshPtr Make(const char* name) const { return MeshBuilder::Combine(parts_, name); }

private:
    std::vector<Part> parts_;
};

// The black-and-white patrol car: black bonnet and boot, white doors and roof, a push bar.
// Its lamps sit 0.53 up at z = 0.06 (see PoliceLamps).
MeshPtr PoliceSedan() {
    return Model()
        .Box({0, 0.2f, 0.42f}, {0.58f, 0.2f, 0.34f}, kPoliceBlack)
        .Box({0, 0.2f, 0}, {0.58f, 0.2f, 0.5f}, kPoliceWhite)
        .Box({0, 0.2f, -0.42f}, {0.58f, 0.2f, 0.34f}, kPoliceBlack)
        .Box({0, 0.375f, -0.04f}, {0.48f, 0.15f, 0.62f}, kGlass)
        .Box({0, 0.465f, -0.06f}, {0.46f, 0.03f, 0.5f}, kPoliceWhite)
        .Box({0, 0.5f, 0.06f}, {0.44f, 0.04f, 0.1f}, kTrim)  // light bar
        .Box({-0.11f, 0.525f, 0.06f}, {0.18f, 0.03f, 0.08f}, kLensRed)
        .Box({0.11f, 0.525f, 0.06f}, {0.18f, 0.03f, 0.08f}, kLensBlue)
        .Box({0, 0.16f, 0.625f}, {0.5f, 0.12f, 0.05f}, kTrim)  // push bar
        .Lamps({0.2f, 0.24f, 0.595f}, {0.1f, 0.05f, 0.02f}, kHeadLamp)
        .Lamps({0.2f, 0.24f, -0.595f}, {0.1f, 0.05f, 0.02f}, kTailLamp)
        .Wheels(0.27f, 0.38f, 0.11f, 0.12f)
        .Make("PoliceCar");
}

// The big one: a blue-and-white van with a wide light bar.
MeshPtr PoliceVan() {
    return Model()
        .Box({0, 0.27f, 0}, {0.78f, 0.3f, 1.7f}, kPoliceNavy)
        .Box({0, 0.56f, -0.12f}, {0.78f, 0.28f, 1.3f}, kPoliceWhite)
        .Box({0, 0.5f, -0.12f}, {0.79f, 0.06f, 1.31f}, kPoliceNavy)  // belt stripe
        .Box({0, 0.705f, -0.12f}, {0.78f, 0.02f, 1.3f}, kPoliceNavy)  // roof, framed in blue
        .Box({0, 0.715f, -0.14f}, {0.62f, 0.02f, 1.14f}, kPoliceWhite)
        .Box({0, 0.57f, 0.535f}, {0.7f, 0.2f, 0.03f}, kGlass)
        .Lamps({0.395f, 0.6f, 0.36f}, {0.02f, 0.13f, 0.28f}, kGlass)
        .Box({0, 0.735f, 0.3f}, {0.66f, 0.05f, 0.12f}, kTrim)  // light bar
        .Box({-0.16f, 0.765f, 0.3f}, {0.28f, 0.03f, 0.1f}, kLensRed)
        .Box({0.16f, 0.765f, 0.3f}, {0.28f, 0.03f, 0.1f}, kLensBlue)
        .Box({0, 0.2f, 0.875f}, {0.66f, 0.16f, 0.05f}, kTrim)  // push bar
        .Lamps({0.28f, 0.34f, 0.852f}, {0.14f, 0.06f, 0.02f}, kHeadLamp)
        .Lamps({0.3f, 0.34f, -0.852f}, {0.12f, 0.08f, 0.02f}, kTailLamp)
        .Wheels(0.36f, 0.56f, 0.15f, 0.14f)
        .Make("BigPoliceCar");
}

struct LampPlace {
    Vec3 red;  // the blue lamp mirrors it
    Vec3 roofMark;
};
LampPlace PoliceLamps(bool big) {
    return big ? LampPlace{{-0.16f, 0.77f, 0.3f}, {0, 0.727f, -0.35f}} : LampPlace{{-0.11f, 0.53f, 0.06f}, {0, 0.482f, -0.15f}};
}

MeshPtr MissileBody() {
    const int kRound = 12;
    MeshPtr tail = Lathe({{0, -0.42f}, {0.08f, -0.42f}, {0.1f, -0.39f}, {0.12f, -0.32f}}, kRound);
    MeshPtr body = Lathe({{0.12f, -0.32f}, {0.12f, 0.18f}}, kRound);
    MeshPtr nose = Lathe({{0.12f, 0.18f}, {0.105f, 0.28f}, {0.07f, 0.37f}, {0, 0.45f}}, kRound);
    MeshPtr band = MeshBuilder::Cylinder(0.123f, 0.05f, kRound);
    MeshPtr fin = MeshBuilder::Box({0.11f, 0.17f, 0.018f});
    const Mat4 lift = At({0, kMissileLift, 0}) * AlongZ();
    Model m;
    m.Add(tail, lift, kTrim).Add(body, lift, kMissileWhite).Add(nose, lift, kMissileRed);
    m.Add(band, lift * At({0, -0.2f, 0}), kMissileRed);
    for (float deg : {45.0f, 135.0f, 225.0f, 315.0f})  // an X, so all four show from above
        m.Add(fin, lift * AboutY(deg) * At({0.16f, -0.28f, 0}), kTrim);
    return m.Make("Missile");
}

MeshPtr MissileFlame() {
    MeshPtr cone = Lathe({{0, -0.72f}, {0.06f, -0.55f}, {0.085f, -0.46f}, {0.07f, -0.42f}, {0, -0.42f}}, 10);
    return Model().Add(cone, At({0, kMissileLift, 0}) * AlongZ(), Color::White()).Make("MissileFlame");
}

// The helicopter's body in its own coordinates, the cabin centred on the origin. The main rotor
// turns at kRotorHub above it, the tail rotor at kTailHub.
const Vec3 kRotorHub(0, 0.62f, -0.05f);
const Vec3 kTailHub(0.07f, 0.22f, -1.9f);

MeshPtr HelicopterBody() {
    MeshPtr ball = MeshBuilder::Sphere(0.5f, 14, 10);
    MeshPtr boom = Lathe({{0, -1.95f}, {0.07f, -1.95f}, {0.16f, -0.45f}}, 10);
    Model m;
    m.Add(ball, At({0, 0, 0.05f}, {0.95f, 0.8f, 1.45f}), kPoliceNavy);
    m.Add(ball, At({0, 0.08f, 0.5f}, {0.78f, 0.62f, 0.7f}), kCanopy);      // canopy
    m.Box({0, 0.38f, -0.12f}, {0.42f, 0.2f, 0.62f}, kPoliceWhite);          // engine cowling
    m.Add(MeshBuilder::Cylinder(0.05f, 0.2f, 8), At(kRotorHub - Vec3(0, 0.12f, 0)), kTrim);  // mast
    m.Add(boom, AlongZ(), kPoliceWhite);
    m.Box({0, 0.2f, -1.86f}, {0.04f, 0.46f, 0.28f}, kPoliceNavy);           // fin
    m.Box({0, 0.02f, -1.5f}, {0.62f, 0.03f, 0.16f}, kPoliceNavy);           // stabiliser
    m.Box({0, -0.05f, 0.05f}, {0.98f, 0.08f, 0.9f}, kPoliceWhite);          // belly stripe
    for (float x : {-0.42f, 0.42f}) {
        m.Box({x, -0.62f, 0.05f}, {0.05f, 0.05f, 1.35f}, kTrim);             // skids
        for (float z : {-0.32f, 0.38f}) m.Box({x * 0.85f, -0.5f, z}, {0.04f, 0.24f, 0.04f}, kTrim);
    }
    return m.Make("Helicopter");
}

// Two crossed blades on a hub, in the rotor's own frame: blades in its x-z plane, spinning
// about its up axis.
MeshPtr CrossRotor(Vec3 blade, float hubRadius, float hubHeight, int hubSegments, const char* name) {
    MeshPtr b = MeshBuilder::Box(blade);
    return Model()
        .Add(b, Mat4(1.0f), kTrim)
        .Add(b, AboutY(90), kTrim)
        .Add(MeshBuilder::Cylinder(hubRadius, hubHeight, hubSegments), Mat4(1.0f), kPoliceBlack)
        .Make(name);
}

MeshPtr MainRotor() { return CrossRotor({2.9f, 0.025f, 0.13f}, 0.1f, 0.07f, 10, "MainRotor"); }
MeshPtr TailRotor() { return CrossRotor({0.55f, 0.02f, 0.06f}, 0.04f, 0.04f, 8, "TailRotor"); }

// In coin coordinates: the faces look along +-z. A bevelled rim stands proud of the face, and a
// star stands on each face. Twelve sides read as round at the size a coin is seen (its corners
// miss the circle by half a pixel); its inner wall and the face's edge are hidden in the rim, so
// neither is built, and the star's rims, 0.01 high, are left out too.
MeshPtr CoinMesh() {
    constexpr int kSides = 12;
    MeshPtr rim = Lathe({{0.28f, -0.06f}, {0.35f, -0.035f}, {0.35f, 0.035f}, {0.28f, 0.06f}}, kSides);
    std::vector<Vec2> disc;
    for (int i = 0; i < kSides; ++i) {
        const float a = 2 * math::kPi * static_cast<float>(i) / kSides;
        disc.push_back({0.29f * std::cos(a), 0.29f * std::sin(a)});
    }
    MeshPtr face = Prism(disc, 0.08f, false);
    MeshPtr star = Prism(StarOutline(0.19f, 0.08f), 0.1f, false);
    return Model()
        .Add(rim, AlongZ(), kGoldRim)
        .Add(face, Mat4(1.0f), kGoldFace)
        .Add(star, Mat4(1.0f), kGoldStar)
        .Make("Coin");
}

// Soft-edged across its height (v), for ribbons of smoke.
PicturePtr SoftBand() {
    return Picture::Painted("SoftBand", 4, 32, Color::White(), [=](Picture& p) {
        for (int y = 0; y < 32; ++y) {
            float across = std::fabs((static_cast<float>(y) + 0.5f) / 16.0f - 1.0f);
            float a = math::Clamp01(1.0f - across * across);
            for (int x = 0; x < 4; ++x) p.SetPixel(x, y, Color(1, 1, 1, a));
        }
    });
}

MaterialPtr Lit(const char* name) { return std::make_shared<Material>(name); }
MaterialPtr Glowing(const char* name, Color colour, Color emission) {
    auto m = std::make_shared<Material>(name, MaterialKind::Unlit);
    m->color = colour;
    m->emissionColor = emission;
    m->EnableKeyword(Material::kEmissionKeyword);
    return m;
}
MaterialPtr SeeThrough(const char* name, PicturePtr picture, Color colour) {
    auto m = std::make_shared<Material>(name, MaterialKind::Unlit);
    m->mainTexture = std::move(picture);
    m->color = colour;
    m->transparent = true;
    return m;
}

GameObject* Child(Scene& scene, GameObject* parent, const char* name, Vec3 at) {
    GameObject* o = scene.CreateObject(name, parent);
    o->transform().SetLocalPosition(at);
    return o;
}
GameObject* Drawn(Scene& scene, GameObject* parent, const char* name, Vec3 at, const MeshPtr& mesh, const MaterialPtr& mat) {
    GameObject* o = Child(scene, parent, name, at);
    o->AddComponent<MeshRenderer>(mesh, mat);
    return o;
}
GameObject* Shadow(Scene& scene, const ChaseLooks& looks, GameObject* parent, Vec3 at, Vec2 size) {
    GameObject* o = Drawn(scene, parent, "Shadow", {at.x, 0.02f, at.z}, looks.shadowDisc, looks.shadow);
    o->transform().SetLocalScale({size.x, 1, size.y});
    return o;
}

ParticleSystem* Smoke(GameObject* o, float rate, float lifetime, float speed, float size, Color colour) {
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->rateOverTime = rate;
    ps->startLifetime = lifetime;
    ps->startSpeed = speed;
    ps->startSize = size;
    ps->shapeAngle = 20;
    ps->shapeRadius = 0.08f;
    ps->startColor = colour;
    ps->simulationSpace = SimulationSpace::World;
    return ps;
}

}  // namespace

ChaseLooks BuildChaseLooks() {
    ChaseLooks l;
    l.policeBody = PoliceSedan();
    l.bigPoliceBody = PoliceVan();
    l.policePaint = Lit("PolicePaint");
    l.roofMark = MeshBuilder::Plane(0.36f, 0.28f);
    l.bigRoofMark = MeshBuilder::Plane(0.5f, 0.39f);
    l.roofMarkPaint = Lit("PoliceRoofMark");
    l.roofMarkPaint->mainTexture = TextureBuilder::Number(kRoofNumber, 8, kPoliceBlack, kPoliceWhite);
    l.sirenLamp = MeshBuilder::Box({0.2f, 0.05f, 0.09f});
    l.bigSirenLamp = MeshBuilder::Box({0.3f, 0.05f, 0.11f});
    l.sirenRed = Glowing("SirenRed", Color(1.0f, 0.16f, 0.1f), Color(0.5f, 0.05f, 0.02f));
    l.sirenBlue = Glowing("SirenBlue", Color(0.15f, 0.4f, 1.0f), Color(0.02f, 0.1f, 0.5f));
    // The halo's square is blended whole, its clear corners too: kept small, brighter to match.
    l.glow = MeshBuilder::Plane(0.75f, 0.75f);
    l.bigGlow = MeshBuilder::Plane(1.1f, 1.1f);
    PicturePtr dot = TextureBuilder::SoftDot(32);
    l.glowRed = SeeThrough("SirenGlowRed", dot, Color(1.0f, 0.2f, 0.12f, 0.7f));
    l.glowBlue = SeeThrough("SirenGlowBlue", dot, Color(0.2f, 0.45f, 1.0f, 0.7f));
    l.tyreTrail = SeeThrough("PoliceTyreTrail", TreadPicture(), Color::White());

    l.missileBody = MissileBody();
    l.missilePaint = Lit("MissilePaint");
    l.missileFlame = MissileFlame();
    l.flameCore = Glowing("MissileFlame", Color(1.0f, 0.85f, 0.45f), Color(0.5f, 0.3f, 0.05f));
    l.missileSmoke = SeeThrough("MissileSmoke", SoftBand(), Color::White());

    l.heliBody = HelicopterBody();
    l.heliRotor = MainRotor();
    l.heliTailRotor = TailRotor();
    l.heliPaint = Lit("HelicopterPaint");
    l.heliRotorBlur = MeshBuilder::Plane(2.9f, 2.9f);
    l.rotorBlur = SeeThrough("RotorBlur", RingPicture(64, 0.12f, 0.98f, Color(0.2f, 0.2f, 0.22f, 1)), Color(1, 1, 1, 0.28f));
    l.rotorBlur->doubleSided = true;

    l.coin = CoinMesh();
    l.coinGold = Lit("CoinGold");
    l.coinGold->EnableKeyword(Material::kEmissionKeyword);
    l.coinGold->emissionColor = Color(0.3f, 0.2f, 0.02f);

    l.shadowDisc = MeshBuilder::Plane(1, 1);
    l.shadow = SeeThrough("Shadow", dot, Color(0, 0, 0, 0.45f));
    return l;
}

SirenLamps DressPoliceCar(Scene& scene, const ChaseLooks& looks, GameObject* car, bool big) {
    if (!car) return {};
    Drawn(scene, car, "Body", {0, 0, 0}, big ? looks.bigPoliceBody : looks.policeBody, looks.policePaint);
    const LampPlace place = PoliceLamps(big);
    Drawn(scene, car, "RoofMark", place.roofMark, big ? looks.bigRoofMark : looks.roofMark, looks.roofMarkPaint);
    Shadow(scene, looks, car, {0, 0, 0}, big ? Vec2(1.0f, 1.95f) : Vec2(0.8f, 1.45f));

    const MeshPtr& lampMesh = big ? looks.bigSirenLamp : looks.sirenLamp;
    const MeshPtr& glow = big ? looks.bigGlow : looks.glow;
    SirenLamps lamps;
    lamps.red = Drawn(scene, car, "SirenRed", place.red, lampMesh, looks.sirenRed);
    lamps.blue = Drawn(scene, car, "SirenBlue", {-place.red.x, place.red.y, place.red.z}, lampMesh, looks.sirenBlue);
    Drawn(scene, lamps.red, "Glow", {0, 0.03f, 0}, glow, looks.glowRed);
    Drawn(scene, lamps.blue, "Glow", {0, 0.03f, 0}, glow, looks.glowBlue);
    lamps.blue->SetActive(false);
    return lamps;
}

GameObject* AddDamageSmoke(Scene& scene, GameObject* parent, bool hard, Vec3 localPosition) {
    if (!parent) return nullptr;
    GameObject* o = Child(scene, parent, hard ? "HardDamage" : "LightDamage", localPosition);
    o->transform().SetLocalRotation(math::Euler(-90, 0, 0));  // +z up: it rises
    // A plume of few puffs, short-lived: each puff is two triangles blended over its whole
    // square, and every pixel of it is drawn, the faded tail's too. A second and a half of car
    // length behind it reads as damage; the puffs start denser to make up for being fewer.
    if (hard) {
        Smoke(o, 13, 0.7f, 1.4f, 0.7f, Color(0.13f, 0.12f, 0.12f, 0.9f));
        Smoke(Child(scene, o, "Fire", {0, 0, 0}), 14, 0.25f, 1.3f, 0.44f, Color(1.0f, 0.5f, 0.1f, 1.0f));
    } else {
        Smoke(o, 9, 0.65f, 1.2f, 0.6f, Color(0.8f, 0.8f, 0.8f, 0.75f));
    }
    o->SetActive(false);
    return o;
}

GameObject* AddTyreTrail(Scene& scene, const ChaseLooks& looks, GameObject* parent, float x, float z) {
    if (!parent) return nullptr;
    GameObject* o = Child(scene, parent, x < 0 ? "TrailLeft" : "TrailRight", {x, 0.02f, z});
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->time = 0.45f;
    trail->minVertexDistance = kTreadSpacing;
    trail->startWidth = 0.11f;
    trail->endWidth = 0.07f;
    trail->startColor = Color(0.15f, 0.15f, 0.15f, 0.75f);
    trail->endColor = Color(0.15f, 0.15f, 0.15f, 0);
    trail->material = looks.tyreTrail;
    return o;
}

void DressMissile(Scene& scene, const ChaseLooks& looks, GameObject* missile) {
    if (!missile) return;
    Drawn(scene, missile, "Body", {0, 0, 0}, looks.missileBody, looks.missilePaint);
    Drawn(scene, missile, "Flame", {0, 0, 0}, looks.missileFlame, looks.flameCore);
    Shadow(scene, looks, missile, {0, 0, -0.05f}, {0.4f, 1.0f});

    // The jet rides with the missile (local space), so a reused missile never shows sparks left
    // where it last flew.
    GameObject* jet = Child(scene, missile, "Exhaust", {0, kMissileLift, -0.45f});
    jet->transform().SetLocalRotation(math::Euler(0, 180, 0));
    auto* ps = jet->AddComponent<ParticleSystem>();
    ps->rateOverTime = 70;
    ps->startLifetime = 0.22f;
    ps->startSpeed = 1.6f;
    ps->startSize = 0.22f;
    ps->shapeAngle = 12;
    ps->startColor = Color(1.0f, 0.6f, 0.15f, 0.9f);

    GameObject* smoke = Child(scene, missile, "SmokeTrail", {0, kMissileLift, -0.5f});
    auto* trail = smoke->AddComponent<TrailRenderer>();
    trail->time = 0.55f;
    trail->startWidth = 0.12f;
    trail->endWidth = 0.4f;
    trail->startColor = Color(0.92f, 0.92f, 0.92f, 0.7f);
    trail->endColor = Color(0.8f, 0.8f, 0.8f, 0);
    trail->material = looks.missileSmoke;
}

HelicopterParts DressHelicopter(Scene& scene, const ChaseLooks& looks, GameObject* heli, float height) {
    if (!heli) return {};
    GameObject* body = Drawn(scene, heli, "Body", {0, height, 0}, looks.heliBody, looks.heliPaint);
    HelicopterParts parts;
    parts.rotor = Drawn(scene, body, "Rotor", kRotorHub, looks.heliRotor, looks.heliPaint);
    Drawn(scene, parts.rotor, "RotorBlur", {0, 0.01f, 0}, looks.heliRotorBlur, looks.rotorBlur);
    parts.tailRotor = Drawn(scene, body, "TailRotor", kTailHub, looks.heliTailRotor, looks.heliPaint);
    parts.tailRotor->transform().SetLocalRotation(math::Euler(0, 0, -90));  // its up points to +x
    parts.shadow = Shadow(scene, looks, heli, {0, 0, -0.35f}, {1.7f, 2.8f});
    return parts;
}

GameObject* DressCoin(Scene& scene, const ChaseLooks& looks, GameObject* coin) {
    if (!coin) return nullptr;
    Shadow(scene, looks, coin, {0, 0, 0}, {0.55f, 0.55f});
    return Drawn(scene, coin, "CoinModel", {0, kCoinLift, 0}, looks.coin, looks.coinGold);
}

}  // namespace game
