/*
 * Describes the collider as one scaled sphere part.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::AppendShape(std::vector<ShapePart>& out, const Vec3& scale) const {
    ShapePart part;
    part.kind = ShapePart::Kind::Sphere;
    // Absolute values keep mirrored scales usable: radius 0.5 at scale (1, -3, 2) gives 1.5.
    part.radius = std::abs(radius) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    part.position = center * scale;
    out.push_back(part);
}

}  // namespace engine
