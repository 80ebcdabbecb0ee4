#pragma once
#include "engine/core/MathTypes.h"
#include "engine/physics/Collider.h"

namespace engine {

// One piece of a collider (a box or a sphere) placed in the world, with its bounds. Trigger
// contacts only need to know whether two pieces overlap, which these direct tests answer
// without building contact points.
struct PlacedShape {
    ShapePart::Kind kind = ShapePart::Kind::Box;
    Vec3 center{0, 0, 0};
    glm::mat3 axes{1.0f};       // a box's local axes in world space (columns)
    Vec3 halfExtents{0, 0, 0};  // a box's
    float radius = 0;           // a sphere's
    Vec3 lo{0, 0, 0}, hi{0, 0, 0};

    // The piece of an object at `position`, turned by `rotation`.
    static PlacedShape Place(const ShapePart& part, const Vec3& position, const Quat& rotation);

    // True when the two share inner points; shapes that only touch do not overlap.
    bool Overlaps(const PlacedShape& other) const;
};

}  // namespace engine
