#pragma once
#include "engine/core/MathTypes.h"

// The vector and scalar helpers the game's formulas are written with. The world is left-handed
// (x right, y up, z forward); a positive turn about +y takes +z towards +x. All angles are in
// degrees unless a name says radians.
namespace engine::math {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);          // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);    // clamped; 0 when a == b
float MoveTowards(float current, float target, float maxDelta);
float PingPong(float t, float length);           // 0 -> length -> 0 ...
float Repeat(float t, float length);             // t mod length, in [0, length)
float DeltaAngle(float from, float to);          // shortest signed difference in (-180, 180]
int CeilToInt(float v);
int RoundToInt(float v);                         // halves to even
int FloorToInt(float v);
float Sign(float v);                             // 1 for v >= 0, else -1
bool Approximately(float a, float b);
float LinearToGamma(float linear);               // sRGB curve
float GammaToLinear(float gamma);

Vec3 Cross(const Vec3& a, const Vec3& b);
float Dot(const Vec3& a, const Vec3& b);
float Angle(const Vec3& from, const Vec3& to);   // unsigned degrees; 0 if either is ~zero
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
float Angle(const Vec2& from, const Vec2& to);
float SignedAngle(const Vec2& from, const Vec2& to);  // positive counter-clockwise
float Distance(const Vec3& a, const Vec3& b);
float Magnitude(const Vec3& v);
Vec3 Normalized(const Vec3& v);                  // zero vector stays zero
Vec2 Normalized(const Vec2& v);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);  // t clamped
Vec2 Lerp(const Vec2& a, const Vec2& b, float t);
Vec3 Slerp(const Vec3& a, const Vec3& b, float t); // directions and lengths interpolated
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Vec2 ClampMagnitude(const Vec2& v, float maxLength);
// Turns `current` towards `target` by at most maxRadians, its length by at most maxMagnitudeDelta.
Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitudeDelta);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);

Quat Identity();
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation from euler angles in degrees: z first, then x, then y.
Quat Euler(float x, float y, float z);
Quat Euler(const Vec3& degrees);
// Euler angles of a rotation, each in [0, 360).
Vec3 EulerAngles(const Quat& q);
// Maps +z to `forward` and +y as near as possible to `up`. Identity for a zero forward.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Quat Slerp(const Quat& a, const Quat& b, float t);  // t clamped
Quat Lerp(const Quat& a, const Quat& b, float t);   // normalised, t clamped
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);          // degrees between two rotations
Quat FromToRotation(const Vec3& from, const Vec3& to);
Quat Inverse(const Quat& q);

}  // namespace engine::math
