#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A solid annular wall in the object's xz plane around `center`: everything between
// `innerRadius` and `outerRadius`, `height` tall, built from `segments` boxes. Being solid
// (not a hollow surface), a small body inside the wall keeps overlapping it.
class RingCollider : public Collider {
public:
    float innerRadius = 4.0f;
    float outerRadius = 4.5f;
    float height = 1.0f;
    int segments = 32;

    void AppendShape(std::vector<ShapePart>& out, const Vec3& scale) const override;
    std::array<float, 4> ShapeParams() const override {
        return {innerRadius, outerRadius, height, static_cast<float>(segments)};
    }
};

}  // namespace engine
