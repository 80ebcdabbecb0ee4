/*
 * Enters a collider into its scene's physics world on enable and takes it out on disable.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    // Outside a world attached_ is null, so the hierarchy is searched.
    if (world_) return attached_;
    return gameObject().GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Find(*this)) world->Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

}  // namespace engine
