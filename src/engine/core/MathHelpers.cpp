/*
 * Implements the scalar, vector and rotation helpers on top of glm, mostly as free functions
 * without state. Many of the larger ones build on the small ones: Clamp keeps cosines within the
 * range of acos, Normalized turns a too short vector into zero, and callers test for that zero.
 * Degenerate input such as zero lengths, parallel vectors or opposite directions gets its own
 * branch, since dividing or normalising there would yield NaN.
 */
#include "engine/core/MathHelpers.h"

#include <algorithm>
#include <cmath>

namespace engine::math {

namespace {
constexpr float kEpsilon = 1e-5f;
constexpr float kTinySquared = 1e-15f;

float Wrap360(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 becomes 270. A tiny negative value can round to
    // exactly 360 here, which the next line brings back to 0.
    if (w < 0) w += 360.0f;
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

// Some axis at right angles to v (v non-zero).
Vec3 AnyPerpendicular(const Vec3& v) {
    Vec3 axis = glm::cross(v, Vec3(0, 1, 0));
    // When v lies along y the first cross product vanishes, so x is used instead.
    if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(v, Vec3(1, 0, 0));
    return glm::normalize(axis);
}
}  // namespace

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
    // Prevents overshooting: from 9 towards 10 by 3 gives 10, while from 0 towards 10 by 3 gives
    // 3.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    if (length <= 0) return 0;
    // floor rather than truncation keeps negative input in range: -30 with length 360 gives -30 +
    // 360 = 330.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    // One full cycle is twice the length. For t = 3 and length 2, Repeat gives 3 and the result is
    // 2 - |3 - 2| = 1.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
    float d = Repeat(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
float Sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 at 1000, and never drops below 1e-6,
    // so values near zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

float LinearToGamma(float v) {
    if (v <= 0.0f) return 0.0f;
    if (v <= 0.0031308f) return 12.92f * v;
    return 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

float GammaToLinear(float v) {
    if (v <= 0.0f) return 0.0f;
    if (v <= 0.04045f) return v / 12.92f;
    return std::pow((v + 0.055f) / 1.055f, 2.4f);
}

Vec3 Cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }
float Dot(const Vec3& a, const Vec3& b) { return glm::dot(a, b); }

float Angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < kTinySquared) return 0.0f;
    // Rounding can push the cosine just past 1, where acos returns NaN.
    float c = Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * kRad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float unsignedAngle = Angle(from, to);
    // The axis only picks the sign; the size is the full angle between the vectors, not their
    // angle as seen along the axis.
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -unsignedAngle : unsignedAngle;
}

float Angle(const Vec2& from, const Vec2& to) { return Angle(Vec3(from, 0), Vec3(to, 0)); }

float SignedAngle(const Vec2& from, const Vec2& to) {
    float a = Angle(from, to);
    // This is the z part of the cross product: (1, 0) to (0, 1) gives 1, hence +90.
    return (from.x * to.y - from.y * to.x) < 0 ? -a : a;
}

float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
float Magnitude(const Vec3& v) { return glm::length(v); }

Vec3 Normalized(const Vec3& v) {
    float len = glm::length(v);
    return len > kEpsilon ? v / len : Vec3(0);
}

Vec2 Normalized(const Vec2& v) {
    float len = glm::length(v);
    return len > kEpsilon ? v / len : Vec2(0);
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
Vec2 Lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * Clamp01(t); }

Vec3 Slerp(const Vec3& a, const Vec3& b, float t) {
    t = Clamp01(t);
    float la = glm::length(a), lb = glm::length(b);
    // A vector of almost no length has no direction to turn, so the blend goes in a straight line.
    if (la < kEpsilon || lb < kEpsilon) return Lerp(a, b, t);
    Vec3 da = a / la, db = b / lb;
    float angle = std::acos(Clamp(glm::dot(da, db), -1.0f, 1.0f));
    float length = la + (lb - la) * t;
    if (angle < 1e-6f) return da * length;
    Vec3 axis = glm::cross(da, db);
    // Nearly equal directions have already returned, so a vanishing cross product means opposite
    // ones, and any perpendicular axis serves for the half turn.
    axis = glm::dot(axis, axis) < 1e-12f ? AnyPerpendicular(da) : glm::normalize(axis);
    return glm::angleAxis(angle * t, axis) * da * length;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDistance || len < kEpsilon) return target;
    return current + d / len * maxDistance;
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float len = glm::length(v);
    return len > maxLength && len > 0 ? v * (maxLength / len) : v;
}

Vec2 ClampMagnitude(const Vec2& v, float maxLength) {
    float len = glm::length(v);
    return len > maxLength && len > 0 ? v * (maxLength / len) : v;
}

Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitudeDelta) {
    float lc = glm::length(current), lt = glm::length(target);
    if (lc < kEpsilon || lt < kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    Vec3 dc = current / lc, dt = target / lt;
    float angle = std::acos(Clamp(glm::dot(dc, dt), -1.0f, 1.0f));
    Vec3 dir;
    // Within reach the target direction is taken as it is, which avoids overshoot and building an
    // axis from nearly equal directions.
    if (angle <= maxRadians) {
        dir = dt;
    } else {
        Vec3 axis = glm::cross(dc, dt);
        axis = glm::dot(axis, axis) < 1e-12f ? AnyPerpendicular(dc) : glm::normalize(axis);
        dir = glm::angleAxis(maxRadians, axis) * dc;
    }
    // Length is limited separately from direction: from 2 towards 10 with a delta of 3 it becomes
    // 5.
    return dir * MoveTowards(lc, lt, maxMagnitudeDelta);
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    float n2 = glm::dot(normal, normal);
    if (n2 < kTinySquared) return v;
    // Dividing by the squared length lets callers pass a normal that is not of unit length.
    return v - normal * (glm::dot(v, normal) / n2);
}

Quat Identity() { return Quat(1, 0, 0, 0); }

Quat AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = Normalized(axis);
    if (n == Vec3(0)) return Identity();
    return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quat Euler(float x, float y, float z) {
    return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
}

Quat Euler(const Vec3& d) { return Euler(d.x, d.y, d.z); }

Vec3 EulerAngles(const Quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // In this product the element equals -sin(x), which gives x directly.
    float sx = Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // The elements read for y and z all carry a factor cos(x). Near 90 degrees it vanishes and
    // atan2 would work on rounding noise.
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: the y and z turns are one; put it all on y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = Normalized(from), b = Normalized(to);
    if (a == Vec3(0) || b == Vec3(0)) return Identity();
    float c = Clamp(glm::dot(a, b), -1.0f, 1.0f);
    // The cross product vanishes at both extremes, so it cannot supply an axis: nearly equal
    // directions need no turn, and opposite ones take a half turn about any perpendicular.
    if (c > 0.999999f) return Identity();
    if (c < -0.999999f) return glm::angleAxis(kPi, AnyPerpendicular(a));
    return glm::angleAxis(std::acos(c), glm::normalize(glm::cross(a, b)));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 z = Normalized(forward);
    if (z == Vec3(0)) return Identity();
    Vec3 x = glm::cross(up, z);
    // With up parallel to forward, or zero, there is no sideways axis to derive, so the shortest
    // turn from +z is used and up is ignored.
    if (glm::dot(x, x) < 1e-12f) return FromToRotation(Vec3(0, 0, 1), z);
    x = glm::normalize(x);
    // Already of unit length, as z and x are unit vectors at right angles.
    Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quat Lerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping b when the dot product is negative makes the blend
    // take the shorter way.
    Quat bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                               a.z + (bb.z - a.z) * t));
}

float Angle(const Quat& a, const Quat& b) {
    // The absolute value treats q and -q as equal. The dot product is the cosine of half the
    // angle, so 0.7071 means 45 degrees doubled, 90.
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Angle returns exactly 0 for nearly equal rotations, so this test also protects the division
    // below.
    if (angle == 0.0f) return to;
    // The limit becomes a fraction of the whole turn: 30 of 90 degrees is t = 1/3, and a limit
    // beyond the angle stops at 1.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat Inverse(const Quat& q) { return glm::inverse(q); }

}  // namespace engine::math
