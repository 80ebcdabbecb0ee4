#pragma once
#include "engine/core/MathTypes.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the hit collider's attached body, if any
};

}  // namespace engine
