/*
 * Passes a collision with a tagged car on to GameMessager as a game over; a collision without a
 * game object is ignored.
 */
#include "game/enemies/DestroyOtherCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "game/core/GameMessager.h"

namespace game {

void DestroyOtherCollider::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Car")) return;
    if (GameMessager* hub = GameMessager::Instance()) hub->GameToUI_GameOverEvent();
}

}  // namespace game
