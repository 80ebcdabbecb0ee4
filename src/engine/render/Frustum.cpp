/*
 * Turns a view-projection matrix into planes, carries a mesh's local box into world space and
 * tests that box against the planes.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum Frustum::FromViewProjection(const Mat4& m) {
    // Rows of the matrix: a point is inside when -w <= x, y, z <= w in clip space.
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 x = row(0), y = row(1), z = row(2), w = row(3);
    Frustum f;
    // x >= -w becomes dot(w + x, point) >= 0. The planes stay unnormalised, since only signs are
    // used.
    f.planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
    return f;
}

Bounds Frustum::WorldBounds(const Bounds& local, const Mat4& model) {
    const Vec3 centre = Vec3(model * Vec4(local.center(), 1.0f));
    const Vec3 half = local.size() * 0.5f;
    Vec3 extent(0);
    // Absolute values keep rotated axes from cancelling: half sizes of 1 turned 45 degrees about y
    // give 0.707 + 0.707 = 1.414 in x.
    for (int axis = 0; axis < 3; ++axis)
        for (int k = 0; k < 3; ++k) extent[k] += std::abs(model[axis][k]) * half[axis];
    return {centre - extent, centre + extent};
}

bool Frustum::Intersects(const Bounds& world) const {
    const Vec3 centre = world.center(), half = world.size() * 0.5f;
    for (const Vec4& p : planes_) {
        const float reach = std::abs(p.x) * half.x + std::abs(p.y) * half.y + std::abs(p.z) * half.z;
        if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w + reach < 0) return false;
    }
    return true;
}

}  // namespace engine
