#pragma once
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"

namespace engine {

// A ribbon along the recent path of its object. The path is sampled after every frame's
// updates (game time), so headless runs keep the same points a window would draw.
class TrailRenderer : public Component {
public:
    struct Point {
        Vec3 position;
        double time;  // game time it was laid
    };

    float time = 5;               // seconds a point lives
    float startWidth = 0.5f;      // at the object
    float endWidth = 0.0f;        // at the oldest point
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);
    float minVertexDistance = 0.1f;
    bool emitting = true;
    MaterialPtr material;
    int layer = 0;

    // The laid points, oldest first. The ribbon ends at the object's current position.
    const std::deque<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void Clear() { points_.clear(); }

    // Switching the trail back on starts a fresh ribbon, so a trail hidden while its object
    // jumped never draws a streak across the jump.
    void OnEnable() override { Clear(); }
    void OnLateUpdate() override;

private:
    std::deque<Point> points_;
};

}  // namespace engine
