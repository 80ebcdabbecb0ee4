/*
 * Turns size and center into one scaled box piece, with absolute extents so that negative scale
 * cannot invert it.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace engine {

void BoxCollider::AppendShape(std::vector<ShapePart>& out, const Vec3& scale) const {
    ShapePart part;
    part.kind = ShapePart::Kind::Box;
    part.halfExtents = glm::abs(size * scale) * 0.5f;
    part.position = center * scale;
    out.push_back(part);
}

}  // namespace engine
