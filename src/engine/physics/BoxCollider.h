#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An axis-aligned box in the object's frame, `size` across, around `center`.
class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};

    void AppendShape(std::vector<ShapePart>& out, const Vec3& scale) const override;
    std::array<float, 4> ShapeParams() const override { return {size.x, size.y, size.z, 0}; }
};

}  // namespace engine
