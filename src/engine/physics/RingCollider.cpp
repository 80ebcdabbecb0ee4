#include "engine/physics/RingCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathHelpers.h"

namespace engine {

void RingCollider::AppendShape(std::vector<ShapePart>& out, const Vec3& scale) const {
    // The ring stays round: its radii follow the larger horizontal scale.
    const float radial = std::max(std::abs(scale.x), std::abs(scale.z));
    float inner = std::abs(innerRadius) * radial;
    float outer = std::abs(outerRadius) * radial;
    if (inner > outer) std::swap(inner, outer);
    outer = std::max(outer, inner + 1e-3f);
    const int n = std::max(3, segments);
    const float step = 2.0f * math::kPi / static_cast<float>(n);
    const float mid = 0.5f * (inner + outer);
    // Each box is a chord segment whose outer face spans its whole arc, so neighbours meet
    // without gaps along the outer edge.
    const Vec3 half(outer * std::tan(0.5f * step), 0.5f * std::abs(height * scale.y), 0.5f * (outer - inner));
    const Vec3 origin = center * scale;
    for (int i = 0; i < n; ++i) {
        const float phi = step * static_cast<float>(i);
        ShapePart part;
        part.kind = ShapePart::Kind::Box;
        part.halfExtents = half;
        part.rotation = glm::angleAxis(phi, Vec3(0, 1, 0));  // local +z becomes the outward radial
        part.position = origin + Vec3(std::sin(phi), 0, std::cos(phi)) * mid;
        out.push_back(part);
    }
}

}  // namespace engine
