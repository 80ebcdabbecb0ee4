#pragma once
#include <functional>
#include <vector>

#include "engine/core/MathHelpers.h"
#include "engine/core/MathTypes.h"
#include "engine/tween/TweenNode.h"

namespace engine {

class Random;

// How a shake moves: for how long, how far on each axis (units, or degrees for rotations),
// how many turns per second, how far each turn may stray from straight back (0..180 degrees),
// and whether it dies down towards the end.
struct ShakeSettings {
    float duration = 0.5f;
    Vec3 strength{1, 1, 1};
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
};

// Offsets of a shake: 0 first and last, and one random offset per turn in between, each no
// further than `strength` on any axis. Drawn from the scene's generator, so runs repeat. At most
// 4096 turns: a longer shake turns less often.
std::vector<Vec3> MakeShakeOffsets(const ShakeSettings& settings, Random& random);
Vec3 ShakeOffsetAt(const std::vector<Vec3>& offsets, float pos);

namespace tween_detail {
inline Vec3 AddOffset(const Vec3& start, const Vec3& offset) { return start + offset; }
inline Quat AddOffset(const Quat& start, const Vec3& offsetDegrees) { return start * math::Euler(offsetDegrees); }
}  // namespace tween_detail

// Shakes a Vec3 (offset added) or a Quat (offset as euler degrees) around the value it has at
// the start, and puts back exactly that value at the end.
template <class T>
class ShakeTween : public TweenNode {
public:
    ShakeTween(std::function<T()> getter, std::function<void(const T&)> setter, std::vector<Vec3> offsets)
        : get_(std::move(getter)), set_(std::move(setter)), offsets_(std::move(offsets)) {}

    T start{};

protected:
    bool Begin() override {
        start = get_();
        return true;
    }
    bool Show(float easedPos) override {
        if (easedPos <= 0 || easedPos >= 1) {
            set_(start);
        } else {
            set_(tween_detail::AddOffset(start, ShakeOffsetAt(offsets_, easedPos)));
        }
        return true;
    }

private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
    std::vector<Vec3> offsets_;
};

}  // namespace engine
