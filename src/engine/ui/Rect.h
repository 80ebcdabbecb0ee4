#pragma once
#include "engine/core/MathTypes.h"

namespace engine::ui {

// An axis-aligned rectangle: its lower-left corner and its size. Used both for screen pixels
// (origin bottom-left) and for layout units.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static Rect FromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// A 2D affine map p -> xAxis * p.x + yAxis * p.y + origin; how a control's own rectangle
// lands on its canvas once the rotations and scales of its ancestors are applied.
struct Affine2 {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin{0, 0};

    Vec2 Apply(Vec2 p) const { return xAxis * p.x + yAxis * p.y + origin; }
    Vec2 ApplyLinear(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
    Affine2 operator*(const Affine2& inner) const {
        return {ApplyLinear(inner.xAxis), ApplyLinear(inner.yAxis), Apply(inner.origin)};
    }
    float Determinant() const { return xAxis.x * yAxis.y - yAxis.x * xAxis.y; }
    bool IsInvertible() const { float d = Determinant(); return d > 1e-12f || d < -1e-12f; }
    // Callers check IsInvertible first; a collapsed map has no inverse.
    Affine2 Inverse() const {
        float inv = 1.0f / Determinant();
        Vec2 ix{yAxis.y * inv, -xAxis.y * inv};
        Vec2 iy{-yAxis.x * inv, xAxis.x * inv};
        Vec2 io = -(ix * origin.x + iy * origin.y);
        return {ix, iy, io};
    }
    bool IsAxisAligned() const { return xAxis.y == 0 && yAxis.x == 0; }
};

}  // namespace engine::ui
