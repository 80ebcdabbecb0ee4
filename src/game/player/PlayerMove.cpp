#include "game/player/PlayerMove.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Time.h"
#include "game/core/DataController.h"
#include "game/player/SteeringWheel.h"

namespace game {

using engine::Vec3;
namespace math = engine::math;
using DC = DataController;

namespace {
const Vec3 kUp(0, 1, 0);
constexpr float kBlendFramesPerSecond = 60;
bool Playing() { return DC::topPanel == DC::TopPanel::InGame; }
}  // namespace

void PlayerMove::OnEnable() {
    rb = GetComponent<engine::Rigidbody>();
    currentRotAngle = 0;
    wallTurnFading = false;
    StopBody();
}

void PlayerMove::OnUpdate() {
    DC* data = DC::Instance();
    bool bouncing = data && data->isLoopModeCollidingWall;
    // While a loop wall turns the car, its large angle is neither fed nor clamped.
    if (!bouncing) {
        SteeringWheel* wheel = SteeringWheel::Instance();
        // Letting go of the steering keys cuts the turn as lifting the finger does.
        bool released = this->input().PointerUp() || (wheel && wheel->KeySteeringReleased());
        float limit = released ? maxRotAngleWhenRelease : maxRotAngle;
        // The wall lets go of the steering as soon as the car is back in the middle band, often
        // long before its turn has faded; cutting the rest to the limit would send the car
        // into the other wall. The limit bounds only what the steering adds to that rest.
        if (wallTurnFading) {
            if (std::abs(currentRotAngle) > limit) limit = std::abs(currentRotAngle);
            else wallTurnFading = false;
        }
        float input = wheel ? wheel->GetSteeringWheelRotateAngle() : 0.0f;
        currentRotAngle += input * rotAngleMultiplifer;
        currentRotAngle = math::Clamp(currentRotAngle, -limit, limit);
    }
    if (DC::gameMode == DC::GameMode::CarVsCops) ChaseModeMove();
    else LoopModeMove();
}

void PlayerMove::ChaseModeMove() {
    float dt = time().deltaTime;
    engine::Transform& t = transform();
    StopBody();
    if (Playing()) {
        if (DC::operateMode == DC::OperateMode::TwoHand) {
            TurnByAngle(dt);
        } else if (SteeringWheel* wheel = SteeringWheel::Instance()) {
            // The stick's up is the world's +z, its right the world's +x. The blend is a share
            // per frame at 60 frames a second, taken per second of game time, so the car turns
            // alike at any frame rate and not at all while the game stands still.
            Vec3 dir = wheel->joyStickDir;
            engine::Quat target = math::LookRotation(Vec3(dir.x, 0, dir.y), kUp);
            const float keep = 1 - math::Clamp(lerpForwardSpeed, 0.0f, 1.0f);
            t.SetRotation(math::Slerp(t.rotation(), target, 1 - std::pow(keep, dt * kBlendFramesPerSecond)));
        }
        t.SetPosition(t.position() + t.forward() * chaseModeSpeed * dt);
    } else {
        t.SetPosition(t.position() + t.forward() * chaseModeSpeed * dt);
        t.SetRotation(math::Identity());
    }
}

void PlayerMove::LoopModeMove() {
    float dt = time().deltaTime;
    engine::Transform& t = transform();
    StopBody();
    if (Playing()) {
        TurnByAngle(dt);
        t.SetPosition(t.position() + t.forward() * loopModeSpeed * dt);
    } else {
        t.RotateAround(Vec3(0, 0, 0), kUp, loopInitRotSpeed * dt);
    }
}

void PlayerMove::RotatePlayerTo(Vec3 dir) { transform().SetRotation(math::LookRotation(dir, kUp)); }

void PlayerMove::TurnByAngle(float dt) {
    transform().Rotate(kUp, currentRotAngle * rotateLerpSpeed * dt, engine::Space::Self);
    currentRotAngle = math::Lerp(currentRotAngle, 0.0f, rotateLerpSpeed * dt);
}

void PlayerMove::StopBody() {
    if (!rb) return;
    rb->velocity = Vec3(0, 0, 0);
    rb->angularVelocity = Vec3(0, 0, 0);
}

}  // namespace game
