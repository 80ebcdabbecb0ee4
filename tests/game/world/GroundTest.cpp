#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "../GameFixture.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/GameScene.h"

using namespace engine;

namespace {

// The ground as it is drawn: flat faces seen from above, the highest face at a point on top.
struct Top {
    float height = 0;
    Color colour;
};

float Side(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

std::optional<Top> TopAt(const Mesh& m, Vec2 p) {
    std::optional<Top> top;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3 &a = m.positions[m.indices[i]], &b = m.positions[m.indices[i + 1]], &c = m.positions[m.indices[i + 2]];
        const Vec2 a2(a.x, a.z), b2(b.x, b.z), c2(c.x, c.z);
        const float s0 = Side(a2, b2, p), s1 = Side(b2, c2, p), s2 = Side(c2, a2, p);
        const bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
        if (inside && (!top || a.y > top->height)) top = Top{a.y, m.colors[m.indices[i]]};
    }
    return top;
}

bool Green(Color c) { return c.g > c.r + 0.1f && c.g > c.b + 0.1f; }

struct Built : GameFixture {
    Built() { game::BuildGameScene(scene); }
    const Mesh& MeshOf(const char* name) {
        GameObject* o = scene.FindAny(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<MeshRenderer>()->mesh;
    }
};

// Everything on the ground is drawn without a texture read, which would be paid at every pixel
// of the screen.
TEST(Ground, EveryPieceIsUntexturedAndTheMeshesCarryTheirColours) {
    Built f;
    for (const char* name : {"Tile5", "Track", "Infield", "Plaza", "PlazaKerb", "ChaseModeGround"}) {
        GameObject* o = f.scene.FindAny(name);
        ASSERT_NE(o, nullptr) << name;
        auto* r = o->GetComponent<MeshRenderer>();
        ASSERT_TRUE(r && r->mesh && r->sharedMaterial()) << name;
        EXPECT_EQ(r->sharedMaterial()->mainTexture, nullptr) << name;
        if (std::string(name) == "ChaseModeGround") {
            EXPECT_TRUE(Green(r->sharedMaterial()->color)) << "the plane under the tiles is lawn";
            EXPECT_EQ(r->sharedMaterial()->drawOrder, 1) << "drawn after what covers it";
        } else {
            EXPECT_EQ(r->mesh->colors.size(), r->mesh->positions.size()) << name;
            EXPECT_EQ(r->sharedMaterial()->color, Color::White()) << name;
        }
    }
}

// A CarVsCops tile seen from above along lines in world units about its middle (the mesh is at
// scale 3). The tiles sit a whole number of stripes and dashes apart, so a line that leaves one
// tile goes on in the next at its opposite side.
TEST(Ground, TileStripesAndDashesRunOnAcrossTheTilesAndTheRoadsKeepTheirWidth) {
    Built f;
    const Mesh& tile = f.MeshOf("Tile5");
    float lightest = 0, darkest = 1;
    for (const Color& c : tile.colors)
        if (Green(c)) lightest = std::max(lightest, c.g), darkest = std::min(darkest, c.g);
    const float midGreen = (lightest + darkest) * 0.5f;
    enum Kind { None, Light, Dark, Road, Dash };
    auto at = [&](float x, float z) {
        auto wrap = [](float v) { return v - 30 * std::floor((v + 15) / 30); };
        std::optional<Top> t = TopAt(tile, Vec2(wrap(x), wrap(z)) / 3.0f);
        if (!t) return None;
        if (Green(t->colour)) return t->colour.g > midGreen ? Light : Dark;
        return t->colour.r > 0.9f && t->colour.b < 0.8f ? Dash : Road;
    };
    auto repeat = [](float v, float period) { return v - period * std::floor(v / period); };
    // A light stripe in the first half of every 3.75 units along x; a dash in the second half of
    // every 3.75 units along either road.
    auto stripe = [&](float x) { return repeat(x, 3.75f) < 1.875f ? Light : Dark; };
    auto dashed = [&](float t) { return repeat(t, 3.75f) >= 1.875f ? Dash : Road; };
    // Points within this of a boundary may read either side.
    auto nearEdge = [](float v, std::initializer_list<float> edges, float period) {
        for (float e : edges) {
            float d = std::fabs(v - e - period * std::round((v - e) / period));
            if (d < 0.02f) return true;
        }
        return false;
    };

    struct Walk {
        const char* what;
        Vec2 from, to;
        std::function<Kind(float x, float z)> expected;
        std::function<bool(float x, float z)> edge;
    };
    const Walk walks[] = {
        {"across the stripes and the seam at x = 15", {3, 7}, {27, 7}, [&](float x, float) { return stripe(x); },
         [&](float x, float) { return nearEdge(x, {0}, 1.875f); }},
        {"along a stripe over the seam at z = 15", {7, 3}, {7, 27}, [&](float, float) { return stripe(7); },
         [](float, float) { return false; }},
        {"along the x road's centre line", {2.2f, 0}, {27.8f, 0}, [&](float x, float) { return dashed(x); },
         [&](float x, float) { return nearEdge(x, {0}, 1.875f); }},
        {"along the z road's centre line", {0, -27.8f}, {0, -2.2f}, [&](float, float z) { return dashed(z); },
         [&](float, float z) { return nearEdge(z, {0}, 1.875f); }},
        {"across the z road, off its centre line", {-4, 10}, {-0.2f, 10},
         [&](float x, float) { return std::fabs(x) < 2.1f ? Road : stripe(x); },
         [&](float x, float) { return nearEdge(x, {0, 2.1f, -2.1f}, 1.875f); }},
        {"across the x road", {9, -4}, {9, 4},
         [&](float x, float z) { return std::fabs(z) < 2.1f ? Road : stripe(x); },
         [&](float, float z) { return nearEdge(z, {2.1f, -2.1f}, 100); }},
        {"through the crossing, which has no dashes", {-2, 0}, {2, 0}, [](float, float) { return Road; },
         [](float, float) { return false; }},
    };
    for (const Walk& w : walks) {
        int wrong = 0;
        for (int i = 0; i <= 600; ++i) {
            Vec2 p = w.from + (w.to - w.from) * (static_cast<float>(i) / 600);
            if (w.edge(p.x, p.y)) continue;
            if (at(p.x, p.y) != w.expected(p.x, p.y) && ++wrong <= 3)
                ADD_FAILURE() << w.what << ": at " << p.x << ", " << p.y;
        }
        EXPECT_EQ(wrong, 0) << w.what;
    }
}

// The loop's pieces, out from its middle: lawn to the track's inner wall, the track between the
// walls, the plaza, its kerb, and nothing beyond (the plane under the tiles shows there).
TEST(Ground, LoopPiecesLieBetweenTheirRadii) {
    Built f;
    struct Piece {
        const char* name;
        float inner, outer;
    };
    const Piece pieces[] = {{"Infield", 0, 3.3f}, {"Track", 3.3f, 6.7f}, {"Plaza", 6.7f, 12}, {"PlazaKerb", 12, 12.35f}};
    for (float degrees : {0.0f, 41.0f, 187.5f, 300.0f}) {
        const float a = degrees * 3.14159265f / 180;
        for (float r = 0.05f; r < 13; r += 0.05f) {
            // Rings are polygons: their edges come inside a radius by up to 0.004.
            const Vec2 p(r * std::sin(a), r * std::cos(a));
            std::string on;
            for (const Piece& piece : pieces)
                if (TopAt(f.MeshOf(piece.name), p)) on += on.empty() ? piece.name : std::string("+") + piece.name;
            std::string expected;
            bool edge = false;
            for (const Piece& piece : pieces) {
                if (r > piece.inner && r < piece.outer) expected = piece.name;
                edge = edge || std::fabs(r - piece.outer) < 0.01f;
            }
            if (!edge) {
                EXPECT_EQ(on, expected) << "at radius " << r << ", " << degrees << " degrees";
            }
        }
    }
}

// Where two pieces meet, their edges have the same corners: a corner of one lying partway along
// an edge of the other leaves pixel-wide cracks between them.
TEST(Ground, PiecesThatMeetShareTheirCorners) {
    Built f;
    using Corner = std::tuple<float, float, float>;
    auto corners = [](const Mesh& m, const std::function<bool(const Vec3&)>& on) {
        std::set<Corner> out;
        for (const Vec3& p : m.positions)
            if (on(p)) out.insert({p.x, 0.0f, p.z});
        return out;
    };
    auto radius = [](float r) { return [r](const Vec3& p) { return std::fabs(std::hypot(p.x, p.z) - r) < 1e-4f; }; };
    // The slabs are a layer over the plaza's own ring: only the ring meets the neighbours.
    auto plazaRing = [&](float r) {
        auto ring = radius(r);
        return [ring](const Vec3& p) { return ring(p) && p.y == 0; };
    };
    struct Meeting {
        const char* a;
        const char* b;
        std::function<bool(const Vec3&)> onA, onB;
    };
    const Meeting meetings[] = {
        {"Infield", "Track", radius(3.3f), radius(3.3f)},
        {"Track", "Plaza", radius(6.7f), plazaRing(6.7f)},
        {"Plaza", "PlazaKerb", plazaRing(12), radius(12)},
    };
    for (const Meeting& m : meetings) {
        auto a = corners(f.MeshOf(m.a), m.onA), b = corners(f.MeshOf(m.b), m.onB);
        EXPECT_FALSE(a.empty()) << m.a;
        EXPECT_EQ(a, b) << m.a << " and " << m.b;
    }
    // A tile's opposite sides meet the next tiles' sides: the lawn's corners along them match.
    const Mesh& tile = f.MeshOf("Tile5");
    auto side = [&](bool alongX, float at) {
        std::set<float> out;
        for (const Vec3& p : tile.positions)
            if (p.y == 0 && (alongX ? p.z : p.x) == at) out.insert(alongX ? p.x : p.z);
        return out;
    };
    for (bool alongX : {false, true}) {
        EXPECT_FALSE(side(alongX, 5).empty());
        EXPECT_EQ(side(alongX, 5), side(alongX, -5)) << (alongX ? "front and back" : "left and right");
    }
}

}  // namespace
