/*
 * Holds the car's body kinematic from OnStart until the start-game event frees it, then adds
 * points from a frame timer while the game state is Playing. The event subscription lasts only
 * while the component is enabled.
 */
#include "game/enemies/FingerCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/DataController.h"
#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"

namespace game {

void FingerCar::OnStart() {
    if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
}

void FingerCar::OnEnable() { UIMessager::StartGameEvent.Subscribe(this, &FingerCar::ResetFingerCar); }
void FingerCar::OnDisable() { UIMessager::StartGameEvent.Unsubscribe(this, &FingerCar::ResetFingerCar); }

void FingerCar::ResetFingerCar() {
    if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = false;
    // Any child counts as the model, so repeated starts don't stack copies.
    if (!gameObject().children().empty() || !currentCarInstance) return;
    engine::GameObject* model = scene().Instantiate(currentCarInstance, &gameObject());
    model->transform().SetLocalPosition(engine::Vec3(0, 0, 0));
    model->transform().SetLocalRotation(engine::math::Identity());
}

void FingerCar::OnUpdate() {
    if (DataController::gameState != DataController::GameState::Playing) return;
    timeSinceLastScore += time().deltaTime;
    if (timeSinceLastScore < scoreRate) return;
    // Time past the threshold is dropped: with 0.04 s frames a point comes every 0.12 s, and never
    // more than one per frame.
    timeSinceLastScore = 0;
    if (GameMessager* hub = GameMessager::Instance()) hub->GameToUI_GetScoreEvent(1);
}

}  // namespace game
