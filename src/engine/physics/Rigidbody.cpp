/*
 * Enabling registers the body with its scene's world, if there is one; disabling unregisters
 * through world_.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Find(*this)) world->Register(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(*this);
}

}  // namespace engine
