#include "engine/physics/PlacedShape.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {

bool BoundsOverlap(const PlacedShape& a, const PlacedShape& b) {
    return a.lo.x < b.hi.x && b.lo.x < a.hi.x && a.lo.y < b.hi.y && b.lo.y < a.hi.y && a.lo.z < b.hi.z && b.lo.z < a.hi.z;
}

bool SpheresOverlap(const PlacedShape& a, const PlacedShape& b) {
    const Vec3 d = b.center - a.center;
    const float r = a.radius + b.radius;
    return glm::dot(d, d) < r * r;
}

bool SphereBoxOverlap(const PlacedShape& sphere, const PlacedShape& box) {
    // The sphere's centre in the box's frame, and the nearest point of the box to it.
    const Vec3 local = glm::transpose(box.axes) * (sphere.center - box.center);
    const Vec3 nearest = glm::clamp(local, -box.halfExtents, box.halfExtents);
    const Vec3 d = local - nearest;
    return glm::dot(d, d) < sphere.radius * sphere.radius;
}

// Separating axes of two boxes: their 3 + 3 face normals and the 9 cross products of their
// edges. The boxes overlap when none of the 15 separates them.
bool BoxesOverlap(const PlacedShape& a, const PlacedShape& b) {
    // Parallel edges make a cross product vanish; the small term keeps such an axis from
    // reporting a separation that is only rounding.
    constexpr float kParallel = 1e-6f;
    const glm::mat3& A = a.axes;
    const glm::mat3& B = b.axes;
    float R[3][3], AbsR[3][3], AbsRCross[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(A[i], B[j]);
            AbsR[i][j] = std::abs(R[i][j]);
            AbsRCross[i][j] = AbsR[i][j] + kParallel;
        }
    const Vec3 d = b.center - a.center;
    const float t[3] = {glm::dot(d, A[0]), glm::dot(d, A[1]), glm::dot(d, A[2])};
    const Vec3& ea = a.halfExtents;
    const Vec3& eb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::abs(t[i]) >= ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
        if (std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) >= ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * AbsRCross[i2][j] + ea[i2] * AbsRCross[i1][j];
            const float rb = eb[j1] * AbsRCross[i][j2] + eb[j2] * AbsRCross[i][j1];
            if (std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) >= ra + rb) return false;
        }
    }
    return true;
}

}  // namespace

PlacedShape PlacedShape::Place(const ShapePart& part, const Vec3& position, const Quat& rotation) {
    PlacedShape s;
    s.kind = part.kind;
    s.center = position + rotation * part.position;
    if (part.kind == ShapePart::Kind::Sphere) {
        s.radius = part.radius;
        s.lo = s.center - Vec3(part.radius);
        s.hi = s.center + Vec3(part.radius);
        return s;
    }
    s.axes = glm::mat3_cast(rotation * part.rotation);
    s.halfExtents = part.halfExtents;
    // The box's reach along each world axis.
    const Vec3 reach = glm::abs(s.axes[0]) * part.halfExtents.x + glm::abs(s.axes[1]) * part.halfExtents.y +
                       glm::abs(s.axes[2]) * part.halfExtents.z;
    s.lo = s.center - reach;
    s.hi = s.center + reach;
    return s;
}

bool PlacedShape::Overlaps(const PlacedShape& other) const {
    if (!BoundsOverlap(*this, other)) return false;
    const bool sphereA = kind == ShapePart::Kind::Sphere, sphereB = other.kind == ShapePart::Kind::Sphere;
    if (sphereA && sphereB) return SpheresOverlap(*this, other);
    if (sphereA) return SphereBoxOverlap(*this, other);
    if (sphereB) return SphereBoxOverlap(other, *this);
    return BoxesOverlap(*this, other);
}

}  // namespace engine
