/*
 * Ends the run when a tagged car enters the trigger during play. Reporting the game over moves the
 * state out of Playing, so a further entry is ignored.
 */
#include "game/enemies/BottomCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/DataController.h"
#include "game/core/GameMessager.h"

namespace game {

void BottomCollider::OnTriggerEnter(engine::Collider& other) {
    if (DataController::gameState != DataController::GameState::Playing || !other.CompareTag("Car")) return;
    engine::GameObject& car = other.gameObject();
    // Only the first child goes; the car object itself stays, as its position is still needed for
    // the splash.
    if (!car.children().empty()) scene().Destroy(car.children().front());
    if (engine::Rigidbody* body = other.attachedRigidbody()) body->isKinematic = true;
    if (GameMessager* hub = GameMessager::Instance()) hub->GameToUI_GameOverEvent();
    if (lavaParticleEffect) scene().Instantiate(lavaParticleEffect, car.transform().position(), engine::math::Identity());
}

}  // namespace game
