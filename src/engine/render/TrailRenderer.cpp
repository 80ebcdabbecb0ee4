#include "engine/render/TrailRenderer.h"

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

}  // namespace engine
