/*
 * Connects a component to its object and scene: accessors go through owner_, while delayed calls
 * and routines go to the scene's scheduler, registered under this component. owner_ is null until
 * GameObject::Attach sets it, so none of this can be used in a constructor.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
const std::string& Component::name() const { return owner_->name; }
const std::string& Component::tag() const { return owner_->tag; }
bool Component::CompareTag(std::string_view t) const { return owner_->tag == t; }

// The flag is stored even when no hook may run yet: before creation, under an inactive object, or
// while the object is being built.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    if (!created_ || !owner_->activeInHierarchy() || owner_->building_) return;
    if (enabled)
        scene().EnableComponent(this);
    else
        scene().DisableComponent(this, false);
}

bool Component::isActiveAndEnabled() const { return live_; }

void Component::ScheduleCall(MethodKey key, std::function<void()> fn, float delay, float rate) {
    scene().scheduler().AddCall(this, key, std::move(fn), delay, rate);
}
void Component::CancelCall(MethodKey key) { scene().scheduler().CancelCalls(this, key); }
bool Component::HasCall(MethodKey key) const { return scene().scheduler().HasCall(this, key); }
void Component::CancelInvoke() { scene().scheduler().CancelCalls(this); }
bool Component::IsInvoking() const { return scene().scheduler().HasCalls(this); }

// Returns 0 when nothing was started. The test is on the object, not on enabled_, so a disabled
// component on an active object can still start routines.
RoutineId Component::StartRoutine(Routine routine) {
    if (!owner_->activeInHierarchy() || destroyed_) {
        Log::Warning("Routine not started: " + owner_->name + " is inactive");
        return 0;
    }
    return scene().scheduler().StartRoutine(this, std::move(routine));
}
// Passes on the id alone, whereas StopAllRoutines selects by component.
void Component::StopRoutine(RoutineId id) { scene().scheduler().StopRoutine(id); }
void Component::StopAllRoutines() { scene().scheduler().StopRoutines(this); }

const Time& Component::time() const { return scene().time; }
Input& Component::input() const { return scene().input; }
Random& Component::random() const { return scene().random; }
PrefStore& Component::prefs() const { return scene().prefs(); }

}  // namespace engine
