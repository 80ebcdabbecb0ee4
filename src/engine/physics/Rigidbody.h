#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class PhysicsWorld;
struct PhysicsUnit;

// Makes its object and the colliders on it (and on children without their own body) a moving
// body. A dynamic body is moved by the world (gravity, velocity, angular velocity, contacts)
// and its pose and velocities are written back after every step; a kinematic body moves only
// where game code puts its transform, and its velocity fields are kept but do not move it.
// Game code may also set a dynamic body's transform between steps; the next step starts there.
class Rigidbody : public Component {
public:
    Vec3 velocity{0, 0, 0};
    Vec3 angularVelocity{0, 0, 0};  // radians per second, world axes
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    PhysicsUnit* unit_ = nullptr;
};

}  // namespace engine
