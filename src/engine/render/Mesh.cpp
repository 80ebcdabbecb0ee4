#include "engine/render/Mesh.h"

#include <glm/common.hpp>

namespace engine {

Bounds Mesh::ComputeBounds() const {
    if (positions.empty()) return {};
    Bounds b{positions.front(), positions.front()};
    for (const Vec3& p : positions) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

}  // namespace engine
