/*
 * Maps linear progress to eased progress with one closed formula per curve, keeping no state
 * between calls. Input is clamped first, then a switch picks the formula; the three bounce curves
 * share one helper. The InOut curves squeeze an ease-in into the first half and its mirror image
 * into the second, meeting at 0.5.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;           // about 10 % overshoot
// Each half of BackInOut is scaled to half height, so the larger factor is needed to keep the
// overshoot near 10 %.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

// Four parabolas of equal curvature, split at 1/d, 2/d and 2.5/d, each reaching 1 where the next
// takes over. For t = 0.5 the second applies: t becomes -0.045 and the result is 0.0156 + 0.75 =
// 0.7656.
float BounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float ApplyEasing(Easing easing, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (easing) {
        case Easing::Linear: return t;
        case Easing::QuadIn: return t * t;
        case Easing::QuadOut: return 1 - (1 - t) * (1 - t);
        case Easing::QuadInOut: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Easing::CubicIn: return t * t * t;
        case Easing::CubicOut: return 1 - std::pow(1 - t, 3.0f);
        case Easing::CubicInOut: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Easing::SineIn: return 1 - std::cos(t * kPi / 2);
        case Easing::SineOut: return std::sin(t * kPi / 2);
        case Easing::SineInOut: return -(std::cos(kPi * t) - 1) / 2;
        case Easing::BackIn: return (kBack + 1) * t * t * t - kBack * t * t;
        case Easing::BackOut: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Easing::BackInOut: {
            // u runs from 0 to 2; the second half shifts it to -1..0 to mirror the first.
            float u = 2 * t;
            if (t < 0.5f) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
            u -= 2;
            return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
        }
        case Easing::ElasticIn:
            // The ends are returned directly because the formula misses slightly: at t = 0 it
            // gives about -0.0005.
            if (t <= 0 || t >= 1) return t;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * kElastic);
        case Easing::ElasticOut:
            if (t <= 0 || t >= 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * kElastic) + 1;
        case Easing::ElasticInOut:
            if (t <= 0 || t >= 1) return t;
            if (t < 0.5f) return -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2;
            return std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut) / 2 + 1;
        case Easing::BounceIn: return 1 - BounceOut(1 - t);
        case Easing::BounceOut: return BounceOut(t);
        // Each half runs a whole bounce at half height: t = 0.25 gives (1 - 0.7656) / 2 = 0.117.
        case Easing::BounceInOut: return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
    }
    // A value outside the enumerators falls back to linear.
    return t;
}

}  // namespace engine
