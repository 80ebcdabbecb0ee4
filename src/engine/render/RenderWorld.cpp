/*
 * Finds or adds a scene's render world and answers from its lists which light, ground and camera
 * order a frame uses; no light or ground gives null.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace engine {

RenderWorld& RenderWorld::Ensure(Scene& scene) {
    if (RenderWorld* world = scene.GetSystem<RenderWorld>()) return *world;
    return scene.AddSystem<RenderWorld>();
}

RenderWorld* RenderWorld::Of(const Scene& scene) { return scene.GetSystem<RenderWorld>(); }

Light* RenderWorld::light() const {
    const auto& lights = All<Light>();
    return lights.empty() ? nullptr : lights.front();
}

Ground* RenderWorld::ground() const {
    const auto& grounds = All<Ground>();
    return grounds.empty() ? nullptr : grounds.front();
}

const std::vector<Camera*>& RenderWorld::CamerasByDepth() {
    // Copied and sorted afresh on each call, so changed depths count; the next call overwrites the
    // returned list.
    byDepth_ = All<Camera>();
    std::stable_sort(byDepth_.begin(), byDepth_.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return byDepth_;
}

}  // namespace engine
