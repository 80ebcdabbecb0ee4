#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// Moves the player car every frame: always forward, turned by the steering. Outside a run it
// drives by itself as a backdrop (straight ahead in CarVsCops, round the origin in LoopDrive).
// The rigid body is only there for contacts; its velocities are zeroed every frame.
class PlayerMove : public engine::Component {
public:
    float chaseModeSpeed = 1;
    float rotateLerpSpeed = 3;
    float maxRotAngle = 40;
    float maxRotAngleWhenRelease = 10;
    float rotAngleMultiplifer = -1;
    float lerpForwardSpeed = 0.1f;
    float loopInitRotSpeed = 100;
    float loopModeSpeed = 1;
    engine::Ref<engine::Rigidbody> rb;

    void ChaseModeMove();
    void LoopModeMove();
    // A loop wall's turn: not clamped while the wall holds the steering, and let finish after.
    void ChangeCurrentAngle(float angle) {
        currentRotAngle = angle;
        wallTurnFading = true;
    }
    void RotatePlayerTo(engine::Vec3 dir);
    float CurrentRotAngle() const { return currentRotAngle; }

    void OnEnable() override;
    void OnUpdate() override;

private:
    void StopBody();
    void TurnByAngle(float dt);

    float currentRotAngle = 0;
    bool wallTurnFading = false;  // what is left of a wall's turn still exceeds the steering limit
};

}  // namespace game
