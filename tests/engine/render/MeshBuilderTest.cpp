/*
 * Checks the meshes that the builders return, on plain data and without a renderer. Two helpers
 * carry most of the work: one tests that a mesh is consistent and wound outwards, the other that
 * it fills the expected box. The tests add what is particular to a shape, such as triangle counts,
 * a sphere's normals, or the order and tint of combined parts.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/MathHelpers.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

// Every builder's output must be drawable as it stands: matching array sizes, indices in
// range, unit normals, and each triangle wound so that Cross(b - a, c - a) agrees with the
// normals of its corners (the renderer culls by that winding).
void ExpectWellFormed(const Mesh& m) {
    // A failed ASSERT leaves only this helper, so the calling test still runs on. The sizes come
    // first because the loop below reads normals by indices checked only against the positions.
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.uvs.size(), m.positions.size());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Without this an empty mesh would pass, as none of the loops would run.
    ASSERT_GT(m.TriangleCount(), 0u);
    for (const Vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    for (const Vec2& uv : m.uvs) {
        ASSERT_GE(uv.x, -1e-5f);
        ASSERT_LE(uv.x, 1 + 1e-5f);
        ASSERT_GE(uv.y, -1e-5f);
        ASSERT_LE(uv.y, 1 + 1e-5f);
    }
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        std::uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        // Checked before the positions are read, since a vector's operator[] doesn't check its
        // range.
        ASSERT_LT(std::max({a, b, c}), m.positions.size());
        Vec3 face = math::Cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // A triangle without area has a zero cross product. Caught here, it isn't reported below
        // as wound inwards.
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
        // The sum of the three normals stands for the face, so smooth shading, where corners
        // differ, passes too.
        Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
        ASSERT_GT(math::Dot(face, n), 0.0f) << "triangle " << t / 3 << " winds inwards";
    }
}

void ExpectBounds(const Mesh& m, Vec3 min, Vec3 max) {
    Bounds b = m.ComputeBounds();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.min[i], min[i], 1e-4f) << "axis " << i;
        EXPECT_NEAR(b.max[i], max[i], 1e-4f) << "axis " << i;
    }
}

TEST(MeshBuilder, BuildersMakeClosedWellWoundMeshesOfTheirSize) {
    struct Case {
        const char* name;
        MeshPtr mesh;
        std::size_t triangles;
        Vec3 min, max;
    };
    // Cylinder: 8 sides of 2 triangles and 8 triangles for each cap, 32 in all. Sphere: 16 by 8
    // quads make 256 triangles, less one for each of the 16 quads touching either pole, 224.
    const Case cases[] = {
        {"box", MeshBuilder::Box({2, 4, 6}), 12, {-1, -2, -3}, {1, 2, 3}},
        {"cylinder", MeshBuilder::Cylinder(0.5f, 2, 8), 8 * 2 + 8 * 2, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"sphere", MeshBuilder::Sphere(2, 16, 8), 16 * 8 * 2 - 2 * 16, {-2, -2, -2}, {2, 2, 2}},
        {"plane", MeshBuilder::Plane(10, 4, 3), 3 * 3 * 2, {-5, 0, -2}, {5, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectWellFormed(*c.mesh);
        EXPECT_EQ(c.mesh->TriangleCount(), c.triangles);
        ExpectBounds(*c.mesh, c.min, c.max);
    }
}

TEST(MeshBuilder, SphereNormalsPointAwayFromTheCentre) {
    MeshPtr s = MeshBuilder::Sphere(3, 12, 6);
    for (std::size_t i = 0; i < s->positions.size(); ++i) {
        EXPECT_NEAR(glm::length(s->positions[i]), 3.0f, 1e-4f);
        // Position over radius is the unit direction from the centre; its dot product with a unit
        // normal is 1 only when both point the same way.
        EXPECT_NEAR(math::Dot(s->normals[i], s->positions[i] / 3.0f), 1.0f, 1e-4f);
    }
}

TEST(MeshBuilder, CombineTransformsPartsAndTintsThem) {
    Mat4 lifted = glm::translate(Mat4(1.0f), Vec3(0, 5, 0));
    // A mirroring part must come out wound the right way round too.
    Mat4 mirrored = glm::scale(glm::translate(Mat4(1.0f), Vec3(3, 0, 0)), Vec3(-1, 2, 1));
    MeshPtr box = MeshBuilder::Box();
    // The third part has no mesh and must add nothing: the counts below are those of two boxes.
    MeshPtr car = MeshBuilder::Combine({{box, lifted, Color::Red()}, {box, mirrored, Color(0, 0, 1)}, {nullptr}});
    ExpectWellFormed(*car);
    ASSERT_EQ(car->VertexCount(), 2 * box->VertexCount());
    EXPECT_EQ(car->TriangleCount(), 2 * box->TriangleCount());
    ASSERT_EQ(car->colors.size(), car->VertexCount());
    // Parts keep the order they were given in, so the first vertex is red and the last blue.
    EXPECT_EQ(car->colors.front(), Color::Red());
    EXPECT_EQ(car->colors.back(), Color(0, 0, 1));
    // The lifted box spans y 4.5 to 5.5. The mirrored one is scaled before it is moved, so it
    // spans x 2.5 to 3.5 and y -1 to 1.
    ExpectBounds(*car, {-0.5f, -1, -0.5f}, {3.5f, 5.5f, 0.5f});
}

}  // namespace
}  // namespace engine
