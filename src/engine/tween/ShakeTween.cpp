#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine {
namespace {

// A direction inside the axes the shake may use (those with a non-zero strength).
Vec3 Masked(const Vec3& dir, const Vec3& strength) {
    Vec3 mask(strength.x != 0 ? 1.f : 0.f, strength.y != 0 ? 1.f : 0.f, strength.z != 0 ? 1.f : 0.f);
    Vec3 d = dir * mask;
    float len = glm::length(d);
    if (len > 1e-4f) return d / len;
    // The draw fell outside the allowed axes: take the first allowed one.
    if (mask.x != 0) return {1, 0, 0};
    if (mask.y != 0) return {0, 1, 0};
    return {0, 0, 1};
}

Vec3 RandomDirection(Random& random) {
    Vec3 v = random.InsideUnitSphere();
    float len = glm::length(v);
    return len > 1e-4f ? v / len : Vec3(0, 1, 0);
}

// Straight back from `previous`, turned by up to `randomness` degrees about a random axis.
Vec3 NextDirection(const Vec3& previous, float randomness, Random& random) {
    Vec3 back = -previous;
    float angle = random.Range(0.0f, std::clamp(randomness, 0.0f, 180.0f));
    Vec3 axis = glm::cross(back, RandomDirection(random));
    if (glm::length(axis) < 1e-4f) axis = glm::cross(back, std::abs(back.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0));
    return math::AngleAxis(angle, glm::normalize(axis)) * back;
}

}  // namespace

std::vector<Vec3> MakeShakeOffsets(const ShakeSettings& s, Random& random) {
    // Offsets are kept for the whole shake; a bound keeps an absurdly long one from eating memory.
    constexpr double kMaxTurns = 4096;
    const double wanted = std::clamp(static_cast<double>(s.duration) * s.vibrato, 2.0, kMaxTurns);
    const int turns = static_cast<int>(std::lround(wanted));
    std::vector<Vec3> offsets(static_cast<std::size_t>(turns) + 1, Vec3(0));
    if (s.strength == Vec3(0)) return offsets;
    Vec3 dir = Masked(RandomDirection(random), s.strength);
    for (int k = 1; k < turns; ++k) {
        const float fade = s.fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(turns) : 1.0f;
        offsets[static_cast<std::size_t>(k)] = dir * s.strength * fade;
        dir = Masked(NextDirection(dir, s.randomness, random), s.strength);
    }
    return offsets;
}

Vec3 ShakeOffsetAt(const std::vector<Vec3>& offsets, float pos) {
    if (offsets.size() < 2) return Vec3(0);
    const float segments = static_cast<float>(offsets.size() - 1);
    const float x = std::clamp(pos, 0.0f, 1.0f) * segments;
    const auto k = std::min(static_cast<std::size_t>(x), offsets.size() - 2);
    const float f = x - static_cast<float>(k);
    // Straight lines between turns keep every in-between offset inside the strength box.
    return offsets[k] + (offsets[k + 1] - offsets[k]) * f;
}

}  // namespace engine
