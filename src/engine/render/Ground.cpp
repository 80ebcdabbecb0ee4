#include "engine/render/Ground.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
// How far off the height a flat mesh's bounds may lie: its layers (a road over the lawn) are
// painted in the order of their triangles when the ground is drawn without depth.
constexpr float kFlatness = 0.05f;
// The cover is taken this far in from the meshes' outer edges, so that a pixel on the very edge
// never counts as covered.
constexpr float kEdgeMargin = 0.05f;
}  // namespace

Ground::Survey Ground::Look() const {
    Survey s;
    float x0 = INFINITY, z0 = INFINITY, x1 = -INFINITY, z1 = -INFINITY, area = 0;
    bool flat = true;
    for (const MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh || r->mesh->indices.empty()) continue;
        s.meshes.push_back(r);
        const Bounds b = Frustum::WorldBounds(LocalBounds(r->mesh), r->transform().localToWorldMatrix());
        flat = flat && std::abs(b.min.y - height) <= kFlatness && std::abs(b.max.y - height) <= kFlatness;
        x0 = std::min(x0, b.min.x);
        z0 = std::min(z0, b.min.z);
        x1 = std::max(x1, b.max.x);
        z1 = std::max(z1, b.max.z);
        area += (b.max.x - b.min.x) * (b.max.z - b.min.z);
        s.pieces.push_back(Vec4(b.min.x, b.min.z, b.max.x, b.max.z));
    }
    std::sort(s.meshes.begin(), s.meshes.end());
    s.flat = flat && !s.meshes.empty();
    // Flat pieces that never overlap (the game's tiles lie side by side) fill the rectangle they
    // span exactly when their areas add up to it.
    const float spanned = (x1 - x0) * (z1 - z0);
    if (s.flat && x1 - x0 > 2 * kEdgeMargin && z1 - z0 > 2 * kEdgeMargin && spanned <= area * 1.0001f)
        s.cover = Vec4(x0 + kEdgeMargin, z0 + kEdgeMargin, x1 - kEdgeMargin, z1 - kEdgeMargin);
    return s;
}

bool Ground::Survey::Spans(const Bounds& box) const {
    auto inside = [&](const Vec4& r) { return box.min.x >= r.x && box.max.x <= r.z && box.min.z >= r.y && box.max.z <= r.w; };
    if (cover && inside(*cover)) return true;
    return std::any_of(pieces.begin(), pieces.end(), inside);
}

const Bounds& Ground::LocalBounds(const MeshPtr& mesh) const {
    std::erase_if(bounds_, [](const CachedBounds& c) { return c.mesh.expired(); });
    for (CachedBounds& c : bounds_)
        if (c.mesh.lock() == mesh) {
            if (c.version != mesh->version) {
                c.version = mesh->version;
                c.bounds = mesh->ComputeBounds();
            }
            return c.bounds;
        }
    bounds_.push_back({mesh, mesh->version, mesh->ComputeBounds()});
    return bounds_.back().bounds;
}

}  // namespace engine
