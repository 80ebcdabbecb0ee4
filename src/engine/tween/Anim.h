#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/Timeline.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Random;
class Scene;
class Transform;

// Making animations. Each function starts its animation at once on the scene's TweenSystem; the
// returned handle adjusts it in the same frame. Default easing: QuadOut for a tween, Linear for
// a timeline. Transform animations have the Transform as target (what StopAllOn compares) and
// end silently when its object is destroyed; shakes act on the local values, so a shaken child
// still follows its moving parent.
namespace anim {

template <class T>
using Getter = std::type_identity_t<std::function<T()>>;
template <class T>
using Setter = std::type_identity_t<std::function<void(const T&)>>;

namespace detail {
Scene* CurrentScene();  // the running scene, with a warning when there is none
void Start(Scene& scene, const std::shared_ptr<TweenNode>& node);

template <class T>
constexpr bool kAnimatable = std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                             std::is_same_v<T, Color> || std::is_same_v<T, Quat>;
}  // namespace detail

// Animates any value of the running scene from its value at the start to `end`. The target is
// only compared by StopAllOn.
template <class T>
Tween Animate(const void* target, Getter<T> get, Setter<T> set, const T& end, float duration) {
    static_assert(detail::kAnimatable<T>, "Animate works on float, Vec2, Vec3, Color and Quat");
    Scene* scene = detail::CurrentScene();
    if (!scene || !get || !set) return {};
    auto node = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end);
    node->target = target;
    node->duration = duration > 0 ? duration : 0;
    detail::Start(*scene, node);
    return Tween(node);
}

// The same for a value of an engine Object (a component, say): the animation ends silently
// once the object is destroyed.
template <class T>
Tween Animate(const Object* target, Getter<T> get, Setter<T> set, const T& end, float duration) {
    Tween t = Animate<T>(target ? dynamic_cast<const void*>(target) : nullptr, std::move(get), std::move(set), end,
                         duration);
    if (target) t.BindTo(*target);
    return t;
}

Tween MoveTo(Transform& t, const Vec3& end, float duration);
Tween LocalMoveTo(Transform& t, const Vec3& end, float duration);
// One local axis (0 = x, 1 = y, 2 = z); the other two stay free for anyone else to change.
Tween LocalMoveAxisTo(Transform& t, int axis, float end, float duration);
inline Tween LocalMoveXTo(Transform& t, float end, float duration) { return LocalMoveAxisTo(t, 0, end, duration); }
inline Tween LocalMoveYTo(Transform& t, float end, float duration) { return LocalMoveAxisTo(t, 1, end, duration); }
inline Tween LocalMoveZTo(Transform& t, float end, float duration) { return LocalMoveAxisTo(t, 2, end, duration); }
Tween ScaleTo(Transform& t, const Vec3& end, float duration);  // local scale
Tween ScaleTo(Transform& t, float uniformEnd, float duration);
// Rotations to euler angles in degrees, along the shortest way.
Tween RotateTo(Transform& t, const Vec3& eulerDegrees, float duration);
Tween LocalRotateTo(Transform& t, const Vec3& eulerDegrees, float duration);

// Shakes of the local position (units), rotation (degrees) and scale, with the scene's random
// generator. A float strength is the same on every axis.
Tween ShakeLocalPosition(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90,
                         bool fadeOut = true);
Tween ShakeLocalPosition(Transform& t, float duration, const Vec3& strength, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true);
Tween ShakeLocalRotation(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90,
                         bool fadeOut = true);
Tween ShakeLocalRotation(Transform& t, float duration, const Vec3& strength, int vibrato = 10,
                         float randomness = 90, bool fadeOut = true);
Tween ShakeLocalScale(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
Tween ShakeLocalScale(Transform& t, float duration, const Vec3& strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
// Shakes any Vec3 of the running scene (a screen control's position, say), bound to `owner`.
Tween Shake(const Object* owner, Getter<Vec3> get, Setter<Vec3> set, const ShakeSettings& settings);

// An empty timeline on the running scene (or on `scene`).
Timeline NewTimeline();
Timeline NewTimeline(Scene& scene);

// Stops every animation on `target` in the running scene; see Tween::Stop for `finish`.
int StopAllOn(const void* target, bool finish = false);
int StopAllOn(const Object* target, bool finish = false);

}  // namespace anim
}  // namespace engine
