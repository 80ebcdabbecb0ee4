/*
 * Derives facts about a mesh from its arrays on each call, storing nothing.
 */
#include "engine/render/Mesh.h"

#include <glm/common.hpp>

namespace engine {

Bounds Mesh::ComputeBounds() const {
    if (positions.empty()) return {};
    // Starting from a real position keeps the origin out: points from 5 to 7 give a minimum of 5,
    // not 0.
    Bounds b{positions.front(), positions.front()};
    for (const Vec3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// Absent normals or colours count as uniform, and a mesh without triangles gives true. An index
// out of range gives false before it is used.
bool Mesh::HasUniformFaces() const {
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) return false;
        if (!normals.empty() && (normals.size() != positions.size() || normals[a] != normals[b] || normals[a] != normals[c]))
            return false;
        if (!colors.empty() && (colors.size() != positions.size() || colors[a] != colors[b] || colors[a] != colors[c]))
            return false;
    }
    return true;
}

}  // namespace engine
