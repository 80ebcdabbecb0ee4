#pragma once
#include "engine/core/Component.h"

namespace game {

// A kill collider: a solid collision with an object tagged "Car" ends the run.
class DestroyOtherCollider : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
