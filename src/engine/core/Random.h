#pragma once
#include <cstdint>

#include "engine/core/MathTypes.h"

namespace engine {

// The scene's random generator (xoshiro128**): the same seed gives the same sequence on every
// machine, which is what makes a scripted run repeatable frame for frame.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);

    int Range(int minInclusive, int maxExclusive);         // returns min when max <= min
    float Range(float minInclusive, float maxInclusive);
    float Value();                                         // [0, 1]
    Vec3 InsideUnitSphere();
    Vec2 InsideUnitCircle();
    std::uint32_t NextU32();

private:
    std::uint32_t s_[4];
};

}  // namespace engine
