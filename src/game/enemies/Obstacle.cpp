/*
 * Squashes at once on contact, then swells back through a delayed tween.
 */
#include "game/enemies/Obstacle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Anim.h"

namespace game {

void Obstacle::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("PlayerCar")) return;
    // A swell still running would overwrite the flat scale set next.
    tw.Stop(false);
    transform().SetLocalScale(engine::Vec3(2.2f, 0.2f, 2.2f));
    Invoke(&Obstacle::ExpandBack, expandDelay);
}

void Obstacle::ExpandBack() { tw = engine::anim::ScaleTo(transform(), restingScale, expandDuration); }

}  // namespace game
