/*
 * Builds tween, shake and timeline nodes and hands each to a scene's TweenSystem at once,
 * returning a handle to the same node. The Transform functions wrap a getter and setter pair and
 * pass it to one of two shared templates, which use the Transform's own scene. Shake and the
 * timeline overload without arguments use the current scene instead, and give back an empty handle
 * when there is none. Start values are read later by the node, while shake offsets are drawn from
 * the scene's random generator right here.
 */
#include "engine/tween/Anim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"

namespace engine::anim {

namespace detail {

// Callers must check for null: the warning is the only other sign that nothing was started.
Scene* CurrentScene() {
    Scene* s = Scene::Current();
    if (!s) Log::Warning("An animation was started with no scene running; it does nothing");
    return s;
}

// Lets the Animate template in the header start a node without that header including TweenSystem.
void Start(Scene& scene, const std::shared_ptr<TweenNode>& node) { TweenSystem::Of(scene).Add(node); }

}  // namespace detail

namespace {

// The comparison is also false for NaN, so NaN becomes 0 just as a negative duration does.
float NonNegative(float d) { return d > 0 ? d : 0; }

// The getter and setter hold a raw pointer to the Transform, so the node is bound to the
// GameObject's life token to end with it. Target, duration and binding are all set before the node
// goes to the system.
template <class T>
Tween OnTransform(Transform& tr, std::function<T()> get, std::function<void(const T&)> set, const T& end,
                  float duration) {
    auto node = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end);
    node->target = &tr;
    node->duration = NonNegative(duration);
    node->BindLife(tr.gameObject().LifeToken());
    detail::Start(tr.gameObject().scene(), node);
    return Tween(node);
}

template <class T>
Tween ShakeOnTransform(Transform& tr, std::function<T()> get, std::function<void(const T&)> set,
                       const ShakeSettings& s) {
    Scene& scene = tr.gameObject().scene();
    // The offsets are drawn now, not when the shake begins, so the order in which shakes are
    // created decides their random numbers. With 0.5 s and a vibrato of 10 there are 5 turns and 6
    // offsets, the first and last being zero.
    auto node = std::make_shared<ShakeTween<T>>(std::move(get), std::move(set), MakeShakeOffsets(s, scene.random));
    node->target = &tr;
    node->duration = NonNegative(s.duration);
    node->BindLife(tr.gameObject().LifeToken());
    detail::Start(scene, node);
    return Tween(node);
}

ShakeSettings Settings(float duration, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeSettings{duration, strength, vibrato, randomness, fadeOut};
}

}  // namespace

Tween MoveTo(Transform& t, const Vec3& end, float duration) {
    Transform* p = &t;
    return OnTransform<Vec3>(
        t, [p] { return p->position(); }, [p](const Vec3& v) { p->SetPosition(v); }, end, duration);
}

Tween LocalMoveTo(Transform& t, const Vec3& end, float duration) {
    Transform* p = &t;
    return OnTransform<Vec3>(
        t, [p] { return p->localPosition(); }, [p](const Vec3& v) { p->SetLocalPosition(v); }, end, duration);
}

Tween LocalMoveAxisTo(Transform& t, int axis, float end, float duration) {
    Transform* p = &t;
    // An axis out of range is clamped, so -1 means x and 5 means z.
    const int a = axis < 0 ? 0 : (axis > 2 ? 2 : axis);
    return OnTransform<float>(
        t, [p, a] { return p->localPosition()[a]; },
        [p, a](const float& v) {
            // The position is read afresh at each step, so changes others make to the remaining
            // two axes survive; a vector captured at the start would overwrite them.
            Vec3 lp = p->localPosition();
            lp[a] = v;
            p->SetLocalPosition(lp);
        },
        end, duration);
}

Tween ScaleTo(Transform& t, const Vec3& end, float duration) {
    Transform* p = &t;
    return OnTransform<Vec3>(
        t, [p] { return p->localScale(); }, [p](const Vec3& v) { p->SetLocalScale(v); }, end, duration);
}

Tween ScaleTo(Transform& t, float uniformEnd, float duration) { return ScaleTo(t, Vec3(uniformEnd), duration); }

// The angles become one quaternion, so whole turns are lost: from 0, a target of 270 degrees about
// one axis turns 90 degrees the other way.
Tween RotateTo(Transform& t, const Vec3& eulerDegrees, float duration) {
    Transform* p = &t;
    return OnTransform<Quat>(
        t, [p] { return p->rotation(); }, [p](const Quat& q) { p->SetRotation(q); }, math::Euler(eulerDegrees),
        duration);
}

Tween LocalRotateTo(Transform& t, const Vec3& eulerDegrees, float duration) {
    Transform* p = &t;
    return OnTransform<Quat>(
        t, [p] { return p->localRotation(); }, [p](const Quat& q) { p->SetLocalRotation(q); },
        math::Euler(eulerDegrees), duration);
}

Tween ShakeLocalPosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeLocalPosition(t, duration, Vec3(strength), vibrato, randomness, fadeOut);
}

Tween ShakeLocalPosition(Transform& t, float duration, const Vec3& strength, int vibrato, float randomness,
                         bool fadeOut) {
    Transform* p = &t;
    return ShakeOnTransform<Vec3>(
        t, [p] { return p->localPosition(); }, [p](const Vec3& v) { p->SetLocalPosition(v); },
        Settings(duration, strength, vibrato, randomness, fadeOut));
}

Tween ShakeLocalRotation(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeLocalRotation(t, duration, Vec3(strength), vibrato, randomness, fadeOut);
}

// The strength is in degrees, and an axis with zero strength stays out of the shake: (0, 0, 5)
// turns about z alone, by at most 5 degrees.
Tween ShakeLocalRotation(Transform& t, float duration, const Vec3& strength, int vibrato, float randomness,
                         bool fadeOut) {
    Transform* p = &t;
    return ShakeOnTransform<Quat>(
        t, [p] { return p->localRotation(); }, [p](const Quat& q) { p->SetLocalRotation(q); },
        Settings(duration, strength, vibrato, randomness, fadeOut));
}

Tween ShakeLocalScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeLocalScale(t, duration, Vec3(strength), vibrato, randomness, fadeOut);
}

// Offsets are added to the starting scale, not multiplied: a scale of 1 with strength 0.2 stays
// between 0.8 and 1.2.
Tween ShakeLocalScale(Transform& t, float duration, const Vec3& strength, int vibrato, float randomness,
                      bool fadeOut) {
    Transform* p = &t;
    return ShakeOnTransform<Vec3>(
        t, [p] { return p->localScale(); }, [p](const Vec3& v) { p->SetLocalScale(v); },
        Settings(duration, strength, vibrato, randomness, fadeOut));
}

Tween Shake(const Object* owner, Getter<Vec3> get, Setter<Vec3> set, const ShakeSettings& settings) {
    Scene* scene = detail::CurrentScene();
    if (!scene || !get || !set) return {};
    auto node = std::make_shared<ShakeTween<Vec3>>(std::move(get), std::move(set),
                                                   MakeShakeOffsets(settings, scene->random));
    node->duration = NonNegative(settings.duration);
    if (owner) {
        // The cast yields the address of the complete object, whichever base the pointer came
        // through, so it equals what StopAllOn computes for the same object.
        node->target = dynamic_cast<const void*>(owner);
        node->BindLife(owner->LifeToken());
    }
    detail::Start(*scene, node);
    return Tween(node);
}

// The timeline is started while still empty; its children join through the returned handle.
Timeline NewTimeline(Scene& scene) {
    auto node = std::make_shared<TimelineNode>();
    detail::Start(scene, node);
    return Timeline(node);
}

Timeline NewTimeline() {
    Scene* scene = detail::CurrentScene();
    // An empty Timeline ignores Then, With, At and ThenWait, so callers can chain without a check.
    return scene ? NewTimeline(*scene) : Timeline();
}

int StopAllOn(const void* target, bool finish) {
    // Asks the scene directly rather than through CurrentScene, since having nothing to stop
    // deserves no warning.
    Scene* scene = Scene::Current();
    if (!scene) return 0;
    auto* system = scene->GetSystem<TweenSystem>();
    return system ? system->StopAllOn(target, finish) : 0;
}

int StopAllOn(const Object* target, bool finish) {
    return StopAllOn(target ? dynamic_cast<const void*>(target) : nullptr, finish);
}

}  // namespace engine::anim
