#pragma once
#include <string>
#include <type_traits>

#include "engine/core/MethodKey.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;
class PrefStore;
class Random;
class Input;
struct Time;

// Hook lists the scene keeps per component; a component joins only the lists of the hooks
// its class overrides (found at compile time in AddComponent), so empty hooks cost nothing.
enum HookList : unsigned { kHookFixedUpdate = 0, kHookUpdate, kHookLateUpdate, kHookOverlay, kHookListCount };

// Base of every behaviour attached to a GameObject. Hooks are public virtuals so that the
// engine can see which ones a class overrides; game code never calls them directly.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // --- hooks -------------------------------------------------------------------------------
    virtual void OnCreate() {}          // once, when first active in the hierarchy
    virtual void OnEnable() {}
    virtual void OnStart() {}           // once, before the first per-frame hook
    virtual void OnFixedUpdate() {}     // every physics step
    virtual void OnUpdate() {}          // every frame
    virtual void OnLateUpdate() {}      // every frame, after all updates, routines and animations
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnOverlay() {}         // immediate-mode drawing
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnQuit() {}            // orderly application quit
    // A named message sent to this object from outside the frame's code (the host layer's
    // call-backs). Returns true when this component handled it.
    virtual bool OnMessage(std::string_view /*method*/, std::string_view /*argument*/) { return false; }

    // --- delayed calls, by member function ---------------------------------------------------
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        ScheduleCall(MethodKey::Of(method), [self = static_cast<T*>(this), method] { (self->*method)(); }, delay, 0);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float rate) {
        ScheduleCall(MethodKey::Of(method), [self = static_cast<T*>(this), method] { (self->*method)(); }, delay, rate);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelCall(MethodKey::Of(method));
    }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return HasCall(MethodKey::Of(method));
    }
    void CancelInvoke();
    bool IsInvoking() const;

    // --- timed routines ----------------------------------------------------------------------
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // --- the scene's services ----------------------------------------------------------------
    const Time& time() const;
    Input& input() const;
    Random& random() const;
    PrefStore& prefs() const;

    unsigned hookMask() const { return hookMask_; }

private:
    friend class GameObject;
    friend class Scene;
    void ScheduleCall(MethodKey key, std::function<void()> fn, float delay, float rate);
    void CancelCall(MethodKey key);
    bool HasCall(MethodKey key) const;

    GameObject* owner_ = nullptr;
    unsigned hookMask_ = 0;
    int slots_[kHookListCount] = {-1, -1, -1, -1};
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;           // enabled hook ran and the disable hook has not
    bool destroyed_ = false;
};

template <class T>
constexpr unsigned HookMaskOf() {
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>) m |= 1u << kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) m |= 1u << kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>) m |= 1u << kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnOverlay), void (Component::*)()>) m |= 1u << kHookOverlay;
    return m;
}

}  // namespace engine
