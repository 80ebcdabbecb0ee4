#pragma once
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Turns the player's touches into steering: a floating joystick (CarVsCops, one hand), a wheel
// on screen (LoopDrive, one hand), or holding either half of the screen (two hands).
// Input is read only while the run is on screen (topPanel InGame).
// On a keyboard, Left/A and Right/D are the two halves of the screen in every style: held, they
// give the two-hand turn (and turn the wheel graphic towards its lock while the wheel is shown);
// with the joystick, whose car follows a heading, they swing the stick's direction round at
// keyStickTurnSpeed. Both sides held cancel out; a pointer that is held has the say.
class SteeringWheel : public engine::SingletonBehaviour<SteeringWheel> {
public:
    engine::Ref<engine::ui::RectTransform> wheelBgRect;         // anchored at the bottom centre
    engine::Ref<engine::GameObject> steeringWheelTransform;     // the wheel graphic that turns
    float wheelReturnLerpSpeed = 0;
    engine::Ref<engine::GameObject> steeringWheelTut;           // the wheel hint
    float twoHandModeRotateSpeed = 0;                           // degrees per frame
    engine::Ref<engine::ui::RectTransform> joyStickBase;
    engine::Ref<engine::ui::RectTransform> centerStick;
    float joyStickRadius = 100;
    float minStickRadius = 2;
    engine::Vec3 joyStickDir{0, 0, 0};
    float keyStickTurnSpeed = 120;  // degrees per second: a held two-hand turn with the car's defaults
    float keyWheelLock = 90;        // degrees the wheel graphic turns to while a key steers

    // -1 left, +1 right, 0 for neither or both, from the steering keys held in this frame.
    int KeySteering() const;
    // The steering keys were let go in this frame (the car cuts its turn, as when a finger lifts).
    bool KeySteeringReleased() const;

    // The angle of this frame's input while the pointer is held and no loop wall is turning the
    // car; otherwise 0. Positive is counter-clockwise on screen.
    float GetSteeringWheelRotateAngle() const;
    void Reset();
    void OnGamePnlShowing();
    // Alpha of the wheel graphic's display group (the revive offer hides the wheel meanwhile).
    void SetWheelGroupAlpha(float alpha);

    void RotateJoyStick();
    void RotateSteeringWheel();
    void SteeringWheelAutoGoBack();
    void TwoHandModeRotate();
    void KeyRotate();

    void OnStart() override;
    void OnUpdate() override;

    engine::Vec2 WheelCenterPos() const { return wheelCenterPos; }
    bool StickInUse() const { return stickInUse; }

private:
    void UpdateWheelCenterPos();
    void SetStickShown(bool shown);
    void ResetStick();

    engine::Vec2 wheelCenterPos{0, 0};
    engine::Screen wheelCenterScreen;  // the screen size wheelCenterPos was computed for
    engine::Vec2 lastVector{0, 0};
    engine::Vec2 currentVector{0, 0};
    float zAngle = 0;
    bool stickInUse = false;
};

}  // namespace game
