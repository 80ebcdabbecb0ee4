#include "engine/render/TrailRenderer.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

void TrailRenderer::OnLateUpdate() {
    double now = scene().time.time;
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
    if (!emitting) return;
    Vec3 p = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance) points_.push_back({p, now});
}

namespace {

// Whether `n` lies on the piece from `a` to `b`, in place and in age (by distance along it).
bool OnPiece(const TrailRenderer::Node& a, const TrailRenderer::Node& b, const TrailRenderer::Node& n, float tolerance,
             float ageTolerance) {
    const Vec3 ab = b.position - a.position;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 1e-12f ? glm::clamp(glm::dot(n.position - a.position, ab) / length2, 0.0f, 1.0f) : 0.0f;
    if (glm::distance(a.position + ab * t, n.position) > tolerance) return false;
    return std::abs(a.age + (b.age - a.age) * t - n.age) <= ageTolerance;
}

}  // namespace

std::vector<std::size_t> TrailRenderer::NeededNodes(const std::vector<Node>& nodes, float tolerance, float ageTolerance) {
    std::vector<std::size_t> kept;
    if (nodes.empty()) return kept;
    kept.push_back(0);
    for (std::size_t i = 1; i + 1 < nodes.size(); ++i) {
        // Node i may go if the piece from the last kept node to the next one still passes
        // every node left out since then, i among them.
        const Node& from = nodes[kept.back()];
        const Node& to = nodes[i + 1];
        bool straight = true;
        for (std::size_t k = kept.back() + 1; k <= i && straight; ++k)
            straight = OnPiece(from, to, nodes[k], tolerance, ageTolerance);
        if (!straight) kept.push_back(i);
    }
    if (nodes.size() > 1) kept.push_back(nodes.size() - 1);
    return kept;
}

}  // namespace engine
