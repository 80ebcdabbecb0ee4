#pragma once
#include <cmath>
#include <functional>

#include "engine/core/MathTypes.h"
#include "engine/tween/TweenNode.h"

namespace engine {

namespace tween_detail {
// Unclamped blends: overshooting eases (back, elastic) must be able to leave the range.
inline float Blend(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Blend(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
inline Vec3 Blend(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
inline Color Blend(const Color& a, const Color& b, float t) {
    return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
}
inline Quat Blend(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, t)); }

inline float Whole(float v) { return std::round(v); }
inline Vec2 Whole(const Vec2& v) { return {std::round(v.x), std::round(v.y)}; }
inline Vec3 Whole(const Vec3& v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
inline Color Whole(const Color& c) { return c; }  // colours live in 0..1: rounding would wipe them
inline Quat Whole(const Quat& q) { return q; }
}  // namespace tween_detail

// Animates one value of type T (float, Vec2, Vec3, Color, Quat) from the value it has when the
// tween starts (after its delay) to `to`.
template <class T>
class ValueTween : public TweenNode {
public:
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, const T& end)
        : to(end), get_(std::move(getter)), set_(std::move(setter)) {}

    T to{};
    T from{};

protected:
    bool Begin() override {
        from = get_();
        return true;
    }
    bool Show(float easedPos) override {
        T v = tween_detail::Blend(from, to, easedPos);
        if (roundToWhole) v = tween_detail::Whole(v);
        set_(v);
        return true;
    }

private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
};

}  // namespace engine
