/*
 * Merges the world boxes of a hierarchy's enabled mesh renderers into one, skipping thin pieces.
 */
#include "engine/render/DrawnBounds.h"

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
constexpr float kFlat = 0.05f;  // thinner than this, a piece lies flat
}

std::optional<Bounds> DrawnBounds(const GameObject& root) {
    std::optional<Bounds> all;
    for (const MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh || r->mesh->positions.empty()) continue;
        const Bounds b = Frustum::WorldBounds(r->mesh->ComputeBounds(), r->transform().localToWorldMatrix());
        // Height is taken after the transform, so a thin panel stood upright still counts.
        if (b.size().y < kFlat) continue;
        // The first box seeds the union; a default Bounds would pull the world origin in.
        if (!all) {
            all = b;
        } else {
            all->min = glm::min(all->min, b.min);
            all->max = glm::max(all->max, b.max);
        }
    }
    return all;
}

}  // namespace engine
