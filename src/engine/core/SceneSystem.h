#pragma once

namespace engine {

// A per-scene service with its own place in the frame (physics, value animation, ...).
// Systems run in the order they were added.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void OnInput() {}                                 // right after the input snapshot
    virtual void OnPhysicsStep(float /*fixedDeltaTime*/) {}  // after the components' physics hooks
    virtual void OnAnimate(float /*deltaTime*/) {}           // after routines and delayed calls
    virtual void OnEndFrame() {}                              // before the preference commit
};

}  // namespace engine
