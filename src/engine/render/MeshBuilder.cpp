/*
 * Generates boxes, cylinders, spheres and planes centred on the origin, and merges transformed
 * meshes into one. The shapes write their vertices first and then index them by position in the
 * arrays, so the order of the vertex loops fixes the index arithmetic after them. Vertices are
 * repeated where a normal or uv has to differ, at hard edges and along the seam of a round shape.
 * Triangles are wound to face along the outward normal.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/MathHelpers.h"

namespace engine {

namespace {

// Grows the three arrays together so that one index serves them all. Colours stay empty, which a
// mesh treats as white.
std::uint32_t AddVertex(Mesh& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// A quad with corners a, b, c, d in order round the face; outward normal n.
void AddQuad(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& n) {
    // The corners are new for each quad, so neighbouring faces keep their own flat normals instead
    // of sharing one.
    std::uint32_t i0 = AddVertex(m, a, n, {0, 0});
    std::uint32_t i1 = AddVertex(m, b, n, {1, 0});
    std::uint32_t i2 = AddVertex(m, c, n, {1, 1});
    std::uint32_t i3 = AddVertex(m, d, n, {0, 1});
    // Keep the winding rule whichever way the corners were listed.
    if (math::Dot(math::Cross(b - a, c - a), n) >= 0)
        m.indices.insert(m.indices.end(), {i0, i1, i2, i0, i2, i3});
    else
        m.indices.insert(m.indices.end(), {i0, i2, i1, i0, i3, i2});
}

MeshPtr NewMesh(std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    return m;
}

}  // namespace

MeshPtr MeshBuilder::Box(const Vec3& size) {
    MeshPtr m = NewMesh("Box");
    Vec3 h = size * 0.5f;
    // Each face: its normal, and two axes spanning it.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        Vec3 n = f[0], u = f[1], v = f[2];
        // Multiplying by the half size picks the extent along each axis. For a size of (2, 4, 6)
        // the +x face has its centre at (1, 0, 0), du = (0, 0, 3) and dv = (0, 2, 0), so its first
        // corner is (1, -2, -3).
        Vec3 c = n * h;
        Vec3 du = u * h, dv = v * h;
        AddQuad(*m, c - du - dv, c + du - dv, c + du + dv, c - du + dv, n);
    }
    return m;
}

MeshPtr MeshBuilder::Cylinder(float radius, float height, int segments) {
    MeshPtr m = NewMesh("Cylinder");
    // Fewer than three sides enclose no volume, and zero would divide by zero below.
    segments = std::max(segments, 3);
    float hh = height * 0.5f;
    // The loop includes the last step, which repeats the first position with u = 1 instead of 0;
    // otherwise the texture would run backwards across the last side. Bottom vertices get even
    // indices and top ones odd.
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / segments;
        float a = t * 2.0f * math::kPi;
        Vec3 n(std::sin(a), 0, std::cos(a));
        AddVertex(*m, n * radius + Vec3(0, -hh, 0), n, {t, 0});
        AddVertex(*m, n * radius + Vec3(0, hh, 0), n, {t, 1});
    }
    for (int i = 0; i < segments; ++i) {
        std::uint32_t b0 = 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        // Going round, the angle grows from +z towards +x: (tangent) x (up) points outwards.
        m->indices.insert(m->indices.end(), {b0, b1, t0, b1, t1, t0});
    }
    // The caps need their own rim vertices because their normals point along y, not outwards. With
    // 3 segments the side has 8 vertices and each cap 5, 18 in all.
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap ? hh : -hh;
        Vec3 n(0, cap ? 1.0f : -1.0f, 0);
        std::uint32_t centre = AddVertex(*m, {0, y, 0}, n, {0.5f, 0.5f});
        // Taken after the centre is added, so it is the index of the first rim vertex.
        std::uint32_t first = static_cast<std::uint32_t>(m->positions.size());
        for (int i = 0; i <= segments; ++i) {
            float a = static_cast<float>(i) / segments * 2.0f * math::kPi;
            Vec3 d(std::sin(a), 0, std::cos(a));
            AddVertex(*m, d * radius + Vec3(0, y, 0), n, {0.5f + 0.5f * d.x, 0.5f + 0.5f * d.z});
        }
        for (int i = 0; i < segments; ++i) {
            std::uint32_t a = first + i, b = first + i + 1;
            // Seen from above, the rim order is right for the top cap; the bottom one faces the
            // other way and swaps two corners.
            if (cap)
                m->indices.insert(m->indices.end(), {centre, a, b});
            else
                m->indices.insert(m->indices.end(), {centre, b, a});
        }
    }
    return m;
}

MeshPtr MeshBuilder::Sphere(float radius, int slices, int stacks) {
    MeshPtr m = NewMesh("Sphere");
    slices = std::max(slices, 3);
    stacks = std::max(stacks, 2);
    for (int j = 0; j <= stacks; ++j) {
        float v = static_cast<float>(j) / stacks;
        float polar = v * math::kPi;  // 0 at the bottom pole
        // Each row repeats its first position at u = 1 for the seam. The pole rows also hold a
        // vertex per slice, so every slice keeps its own u there.
        for (int i = 0; i <= slices; ++i) {
            float u = static_cast<float>(i) / slices;
            float a = u * 2.0f * math::kPi;
            Vec3 n(std::sin(polar) * std::sin(a), -std::cos(polar), std::sin(polar) * std::cos(a));
            AddVertex(*m, n * radius, n, {u, v});
        }
    }
    std::uint32_t row = static_cast<std::uint32_t>(slices + 1);
    // With 4 slices and 2 stacks there are 15 vertices and 8 triangles: one per slice in the
    // bottom and top stacks, and two per slice in any stack between.
    for (int j = 0; j < stacks; ++j)
        for (int i = 0; i < slices; ++i) {
            std::uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            // The poles' rows collapse to a point; skip their empty triangles.
            if (j != 0) m->indices.insert(m->indices.end(), {a, b, c});
            if (j != stacks - 1) m->indices.insert(m->indices.end(), {b, d, c});
        }
    return m;
}

MeshPtr MeshBuilder::Plane(float width, float depth, int subdivisions) {
    MeshPtr m = NewMesh("Plane");
    // This counts cells along a side, so there are n + 1 vertices each way. A width of 10 with n =
    // 2 puts them at x = -5, 0 and 5, and the uvs run from 0 to 1 over the whole plane.
    int n = std::max(subdivisions, 1);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            float u = static_cast<float>(i) / n, v = static_cast<float>(j) / n;
            AddVertex(*m, {(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    std::uint32_t row = static_cast<std::uint32_t>(n + 1);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            std::uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            // Cross(c - a, b - a) = (+z) x (+x) = +y.
            m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
        }
    return m;
}

// Parts are appended in order and no vertices are shared between them. Null meshes are skipped.
MeshPtr MeshBuilder::Combine(const std::vector<Part>& parts, std::string name) {
    MeshPtr m = NewMesh(std::move(name));
    for (const Part& part : parts) {
        if (!part.mesh) continue;
        const Mesh& src = *part.mesh;
        // Source indices count from the part's own first vertex, so they are shifted by what is
        // already there: after a box of 24 vertices, index 3 becomes 27.
        auto base = static_cast<std::uint32_t>(m->positions.size());
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
        // where the plain matrix would tilt them. The transform's 3x3 part must be invertible.
        glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(part.transform));
        // A mirroring transform turns the faces inside out; swap the winding back.
        bool mirrored = glm::determinant(glm::mat3(part.transform)) < 0;
        for (std::size_t i = 0; i < src.positions.size(); ++i) {
            m->positions.push_back(Vec3(part.transform * Vec4(src.positions[i], 1.0f)));
            Vec3 n = i < src.normals.size() ? src.normals[i] : Vec3(0, 1, 0);
            // Scaling changes a normal's length, so it is brought back to 1.
            m->normals.push_back(math::Normalized(normalMatrix * n));
            m->uvs.push_back(i < src.uvs.size() ? src.uvs[i] : Vec2(0, 0));
            Color c = i < src.colors.size() ? src.colors[i] : Color::White();
            // Colours are written even for parts that have none, so the result keeps one per
            // position. A source channel of 0.5 under a part colour of 0.5 gives 0.25.
            m->colors.push_back({c.r * part.color.r, c.g * part.color.g, c.b * part.color.b, c.a * part.color.a});
        }
        for (std::size_t t = 0; t + 2 < src.indices.size(); t += 3) {
            std::uint32_t a = base + src.indices[t], b = base + src.indices[t + 1], c = base + src.indices[t + 2];
            if (mirrored) std::swap(b, c);
            m->indices.insert(m->indices.end(), {a, b, c});
        }
    }
    return m;
}

}  // namespace engine
