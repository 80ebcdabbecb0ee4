#pragma once
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};   // from the other collider towards the one being told
    float separation = 0;   // negative while the shapes overlap
};

// What a component hears when its solid collider starts touching another one. The fields
// describe the other party.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;      // the other collider's attached body, if any
    Vec3 relativeVelocity{0, 0, 0};      // own velocity minus the other's, before the step
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
