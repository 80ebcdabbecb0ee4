#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace game {

// One wall of the LoopDrive track (inner or outer). A car that touches it is hurt and turned
// away by at least 135 degrees, and steering is ignored until the car is back in the middle
// band of the track (4 to 6 units from the centre) or 1.5 s have passed.
class PlayerCollision : public engine::Component {
public:
    bool isInnerWall = true;
    static constexpr float minTurnAngle = 135.0f;
    static constexpr float clidTime = 1.5f;
    static constexpr float bandInnerRadius = 4.0f;
    static constexpr float bandOuterRadius = 6.0f;

    float TurnAngle() const { return turnAngle; }

    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    float timeSinceCollidingWall = 0;
    float angle = 0;
    engine::Vec3 cross{0, 0, 0};
    float turnAngle = 0;
};

}  // namespace game
