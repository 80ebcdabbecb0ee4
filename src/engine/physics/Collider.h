#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct PhysicsUnit;

// One convex piece of a collider, placed in the frame of the collider's object with the
// object's world scale already applied.
struct ShapePart {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    float radius = 0.5f;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
};

// Base of the shapes that take part in contacts and ray casts. A collider counts only while it
// is enabled and its object is active. It moves with the nearest Rigidbody on its object or a
// parent (attachedRigidbody); without one it is static, although game code may still move it.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0, 0, 0};  // in the object's local frame
    int layer = 0;         // collision layer, 0..31; the world's layer matrix says which meet

    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    // The pieces of this collider for an object whose world scale is `scale`.
    virtual void AppendShape(std::vector<ShapePart>& out, const Vec3& scale) const = 0;
    // The shape's own parameters; the world compares them every step to notice edits.
    virtual std::array<float, 4> ShapeParams() const = 0;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    Rigidbody* attached_ = nullptr;
    GameObject* parentSeen_ = nullptr;  // the parent when the attachment was resolved
    PhysicsUnit* unit_ = nullptr;
    std::uint32_t id_ = 0;              // fresh on every registration
};

}  // namespace engine
