#include "game/world/ChaseGroundCover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/world/ChaseModePlane.h"

namespace game {

namespace {
// The square is taken this far in from the tiles' outer edges, so that a pixel on the very
// edge never counts as painted.
constexpr float kEdgeMargin = 0.05f;
}  // namespace

void ChaseGroundCover::OnStart() { camera_ = engine::Camera::Main(scene()); }

void ChaseGroundCover::OnLateUpdate() {
    engine::Camera* camera = camera_.get();
    if (!camera) return;
    camera->paintedGround.reset();
    float x0 = INFINITY, z0 = INFINITY, x1 = -INFINITY, z1 = -INFINITY, area = 0;
    for (engine::GameObject* child : gameObject().children()) {
        const auto* tile = child->GetComponent<ChaseModePlane>();
        if (!tile) continue;
        const engine::Vec3 p = child->transform().position();
        const float half = tile->planeLength * 0.5f;
        if (!child->activeInHierarchy() || half <= 0 || std::abs(p.y) > 1e-3f) return;
        x0 = std::min(x0, p.x - half);
        x1 = std::max(x1, p.x + half);
        z0 = std::min(z0, p.z - half);
        z1 = std::max(z1, p.z + half);
        area += 4 * half * half;
    }
    // The tiles never overlap (they leapfrog by three lengths), so they fill the square they
    // span exactly when their areas add up to it.
    if (area <= 0 || (x1 - x0) * (z1 - z0) > area * 1.0001f) return;
    camera->paintedGround = engine::Vec4(x0 + kEdgeMargin, z0 + kEdgeMargin, x1 - kEdgeMargin, z1 - kEdgeMargin);
}

void ChaseGroundCover::OnDisable() {
    if (engine::Camera* camera = camera_.get()) camera->paintedGround.reset();
}

}  // namespace game
