#pragma once
#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/core/SceneSystem.h"

namespace engine {

class Scene;
class Camera;
class Ground;
class Light;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;

// The scene's register of what the renderer draws: every enabled camera, light, ground and
// drawable component is in its kind's list while it is enabled and active in the hierarchy
// (RenderComponent joins on enable and leaves on disable, destruction included), as bodies are
// in the physics world. A list keeps its members in the order they first joined, so a pooled
// object switched off and on again keeps its place, and the picture does not depend on the
// order in which things were switched on.
class RenderWorld final : public SceneSystem {
public:
    // The scene's render world, added on first use.
    static RenderWorld& Ensure(Scene& scene);
    static RenderWorld* Of(const Scene& scene);

    template <class T>
    const std::vector<T*>& All() const {
        return std::get<List<T>>(lists_).members;
    }
    // The light the frame uses: the first to join of those enabled, or null.
    Light* light() const;
    // The ground the frame uses: the first to join of those enabled, or null.
    Ground* ground() const;
    // The cameras in the order they draw: by depth, ties in the order they joined.
    const std::vector<Camera*>& CamerasByDepth();

    // Called by RenderComponent with the member's order of first joining (0 before: Join sets it).
    template <class T>
    void Join(T& member, std::uint64_t& order);
    template <class T>
    void Leave(std::uint64_t order);

private:
    template <class T>
    struct List {
        std::vector<T*> members;
        std::vector<std::uint64_t> orders;  // each member's first joining, increasing
    };
    std::tuple<List<Camera>, List<MeshRenderer>, List<ParticleSystem>, List<TrailRenderer>, List<Light>, List<Ground>> lists_;
    std::uint64_t joined_ = 0;
    std::vector<Camera*> byDepth_;
};

template <class T>
void RenderWorld::Join(T& member, std::uint64_t& order) {
    List<T>& list = std::get<List<T>>(lists_);
    if (order == 0) order = ++joined_;
    const auto at = std::lower_bound(list.orders.begin(), list.orders.end(), order);
    if (at != list.orders.end() && *at == order) return;  // already in
    list.members.insert(list.members.begin() + (at - list.orders.begin()), &member);
    list.orders.insert(at, order);
}

template <class T>
void RenderWorld::Leave(std::uint64_t order) {
    List<T>& list = std::get<List<T>>(lists_);
    const auto at = std::lower_bound(list.orders.begin(), list.orders.end(), order);
    if (at == list.orders.end() || *at != order) return;
    list.members.erase(list.members.begin() + (at - list.orders.begin()));
    list.orders.erase(at);
}

}  // namespace engine
