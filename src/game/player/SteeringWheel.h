#pragma once
#include "engine/core/MathTypes.h"
#include "engine/core/SingletonBehaviour.h"

namespace game {

// Turns the player's touches into steering: a floating joystick (CarVsCops, one hand), a wheel
// on screen (LoopDrive, one hand), or holding either half of the screen (two hands).
class SteeringWheel : public engine::SingletonBehaviour<SteeringWheel> {
public:
    engine::Vec3 joyStickDir{0, 0, 0};

    float GetSteeringWheelRotateAngle() const;
    void Reset();
    void OnGamePnlShowing();
    // Alpha of the wheel graphic's display group (the revive offer hides the wheel meanwhile).
    void SetWheelGroupAlpha(float alpha);
};

}  // namespace game
