#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center`; a non-uniform scale grows it by its largest component.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    void AppendShape(std::vector<ShapePart>& out, const Vec3& scale) const override;
    std::array<float, 4> ShapeParams() const override { return {radius, 0, 0, 0}; }
};

}  // namespace engine
