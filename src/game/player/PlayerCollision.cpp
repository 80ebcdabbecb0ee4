/*
 * Bounces the car off a wall by means of a flag in DataController that the walls share. A touch
 * sets the flag, hurts the car and hands PlayerMove a turn. While the flag is set, SteeringWheel
 * reports no steering and PlayerMove leaves the turn unclamped, until OnUpdate clears it.
 */
#include "game/player/PlayerCollision.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/core/DataController.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"

namespace game {

namespace math = engine::math;

namespace {
void SetBouncing(bool on) {
    if (DataController* data = DataController::Instance()) data->isLoopModeCollidingWall = on;
}
bool Bouncing() {
    DataController* data = DataController::Instance();
    return data && data->isLoopModeCollidingWall;
}
PlayerCar* Car() {
    PlayerManager* pm = PlayerManager::Instance();
    return pm ? pm->player.get() : nullptr;
}
}  // namespace

void PlayerCollision::OnStart() { SetBouncing(false); }

void PlayerCollision::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("PlayerCar")) return;
    SetBouncing(true);
    timeSinceCollidingWall = 0;
    PlayerCar* car = Car();
    if (!car) return;
    // GetHurt ignores the hit during protection, but the turn below is still made.
    car->GetHurt();
    // p points from the wall into the track; the track is centred on the origin.
    engine::Vec3 p = car->transform().position();
    if (!isInnerWall) p = -p;
    engine::Vec3 b = -car->transform().forward();
    angle = math::Angle(p, b);
    cross = math::Cross(p, b);
    // An angle of 0 is a head-on hit and turns the car by 180 degrees; 10 gives 160, while 40
    // would give 100 and is raised to 135.
    turnAngle = std::max(2 * (90 - angle), minTurnAngle);
    if (auto* move = car->GetComponent<PlayerMove>()) move->ChangeCurrentAngle(cross.y > 0 ? turnAngle : -turnAngle);
}

void PlayerCollision::OnUpdate() {
    if (!Bouncing()) return;
    timeSinceCollidingWall += time().deltaTime;
    if (timeSinceCollidingWall > clidTime) {
        timeSinceCollidingWall = 0;
        SetBouncing(false);
    }
    if (PlayerCar* car = Car()) {
        float r = math::Magnitude(car->transform().position());
        if (r > bandInnerRadius && r < bandOuterRadius) {
            timeSinceCollidingWall = 0;
            SetBouncing(false);
        }
    }
}

}  // namespace game
