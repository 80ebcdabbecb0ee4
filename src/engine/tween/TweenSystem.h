#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/tween/TweenNode.h"

namespace engine {

class Scene;

// Advances every top-level animation of a scene with the frame's game time, in the scene's
// animation phase (so nothing moves at time scale 0), and the unscaled ones with the real frame
// time (cut at the scene's longest frame, as game time is). Animations made during that phase, in
// a completion callback for instance, start advancing on the next frame.
class TweenSystem : public SceneSystem {
public:
    // The scene's system, added on first use.
    static TweenSystem& Of(Scene& scene);

    void Add(std::shared_ptr<TweenNode> node);
    // Stops every running animation on `target` (timelines with a child on it included).
    // Returns how many were stopped.
    int StopAllOn(const void* target, bool finish = false);
    std::size_t RunningCount() const;

    void OnAnimate(float deltaTime) override;
    // One animation phase: scaled animations advance by `deltaTime`, unscaled ones by
    // `unscaledDeltaTime`.
    void Advance(float deltaTime, float unscaledDeltaTime);

private:
    std::vector<std::shared_ptr<TweenNode>> running_;
    std::vector<std::shared_ptr<TweenNode>> added_;  // made while the list is being advanced
    bool advancing_ = false;
};

}  // namespace engine
