#pragma once
#include <cstddef>
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderComponent.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"

namespace engine {

// A ribbon along the recent path of its object. The path is sampled after every frame's
// updates (game time), so headless runs keep the same points a window would draw.
class TrailRenderer : public RenderComponent<TrailRenderer> {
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

    // A node of the drawn ribbon: where it passes and how far through its life, 0 at the head.
    struct Node {
        Vec3 position;
        float age;
    };
    // The nodes a ribbon needs, as indices in order: both ends, and each node that the straight
    // piece between the kept nodes either side would miss by more than `tolerance` in position
    // or `ageTolerance` in age (its width and colour follow the age). The rest only add
    // triangles, and a software rasteriser charges a small triangle as much as hundreds of pixels.
    static std::vector<std::size_t> NeededNodes(const std::vector<Node>& nodes, float tolerance, float ageTolerance);

    // The laid points, oldest first. The ribbon ends at the object's current position.
    const std::deque<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void Clear() { points_.clear(); }

    // Switching the trail back on starts a fresh ribbon, so a trail hidden while its object
    // jumped never draws a streak across the jump.
    void OnEnable() override {
        RenderComponent::OnEnable();
        Clear();
    }
    void OnLateUpdate() override;

private:
    std::deque<Point> points_;
};

}  // namespace engine
