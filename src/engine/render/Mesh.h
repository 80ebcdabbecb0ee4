#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

struct Bounds {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    Vec3 size() const { return max - min; }
    Vec3 center() const { return (min + max) * 0.5f; }
};

// Triangle geometry shared by renderers. Triangles wind so that Cross(b - a, c - a) points
// along the outward normal. The renderer uploads a mesh on first use and again whenever
// `version` changes, so call Touch() after editing the arrays.
struct Mesh {
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;          // one per position
    std::vector<Vec2> uvs;              // one per position, or empty
    std::vector<Color> colors;          // one per position, or empty (white)
    std::vector<std::uint32_t> indices; // three per triangle
    int version = 0;

    void Touch() { ++version; }
    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    Bounds ComputeBounds() const;
    // True when the three corners of every triangle share one normal and one colour, as the
    // low-poly meshes' faces do: lit per vertex, each face is then one flat colour.
    bool HasUniformFaces() const;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
