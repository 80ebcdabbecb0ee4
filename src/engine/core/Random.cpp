/*
 * Produces repeatable pseudo-random numbers from 128 bits of state, which Seed fills and NextU32
 * advances. The other draws all go through NextU32, so adding or removing one shifts the sequence
 * for everything after it.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {
// Moves x on with each call, so Seed gets two different 64-bit halves from one seed.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
    std::uint64_t a = SplitMix(seed), b = SplitMix(seed);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
}

std::uint32_t Random::NextU32() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, since the distance from a negative minimum to a large maximum
    // can exceed an int. For Range(1, 7) the span is 6, and a draw of 0x80000000 gives r = 3 and a
    // result of 4.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift maps 32 random bits onto the span without a modulo's bias towards low values.
    std::uint64_t r = (static_cast<std::uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r));
}

float Random::Value() { return static_cast<float>(NextU32() / 4294967295.0); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vec3 Random::InsideUnitSphere() {
    // Points outside the sphere are redrawn, which keeps the density even; the number of draws
    // therefore varies.
    for (;;) {
        Vec3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.x * v.x + v.y * v.y + v.z * v.z <= 1.0f) return v;
    }
}

Vec2 Random::InsideUnitCircle() {
    for (;;) {
        Vec2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.x * v.x + v.y * v.y <= 1.0f) return v;
    }
}

}  // namespace engine
