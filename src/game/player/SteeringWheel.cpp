/*
 * Each frame a handler picked by operate mode and game mode turns the pointer into steering, and
 * the keys are read after it and give way to a held pointer. The result is left in one of two
 * places: zAngle, a signed turn, or joyStickDir, a heading for the one-hand joystick. PlayerMove
 * fetches them itself, adding the turn to its own angle or blending towards the heading. Neither
 * value is cleared when input ends, so the turn must be read through GetSteeringWheelRotateAngle,
 * which gives 0 when nothing steers.
 */
#include "game/player/SteeringWheel.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DataController.h"

namespace game {

using engine::Vec2;
using engine::Vec3;
using DC = DataController;

namespace {
bool Playing() { return DC::topPanel == DC::TopPanel::InGame; }
bool LeftHeld(const engine::Input& in) { return in.KeyHeld(engine::Key::Left) || in.KeyHeld(engine::Key::A); }
bool RightHeld(const engine::Input& in) { return in.KeyHeld(engine::Key::Right) || in.KeyHeld(engine::Key::D); }
// True even while another steering key is still down, so the caller has to check what remains
// held.
bool SteeringKeyUp(const engine::Input& in) {
    using engine::Key;
    return in.KeyUp(Key::Left) || in.KeyUp(Key::A) || in.KeyUp(Key::Right) || in.KeyUp(Key::D);
}
Vec2 RotateCounterClockwise(Vec2 v, float degrees) {
    float r = degrees * engine::math::kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return Vec2(v.x * c - v.y * s, v.x * s + v.y * c);
}
// Signed angle in (-180, 180].
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }
}  // namespace

// Each side counts once however many of its keys are down: Left with A is still -1, and adding D
// gives 0.
int SteeringWheel::KeySteering() const {
    const engine::Input& in = input();
    return (RightHeld(in) ? 1 : 0) - (LeftHeld(in) ? 1 : 0);
}

// Going from Left and A to A alone is no release, because KeySteering is still -1. A held pointer
// also blocks it, since the pointer is then steering.
bool SteeringWheel::KeySteeringReleased() const {
    return SteeringKeyUp(input()) && KeySteering() == 0 && !input().PointerHeld();
}

void SteeringWheel::OnStart() { UpdateWheelCenterPos(); }

void SteeringWheel::UpdateWheelCenterPos() {
    // The wheel's background sits at the bottom centre of the canvas, whose height in layout
    // units is 1334 unless the screen is narrower than the reference canvas.
    const engine::Screen& screen = scene().screen;
    wheelCenterScreen = screen;
    wheelCenterPos.x = screen.width * 0.5f;
    if (wheelBgRect) {
        float centreY = wheelBgRect->size().y * 0.5f + wheelBgRect->anchoredPosition().y;
        float canvasHeight = engine::ui::RectTransform::ScreenLayout(screen).rect.height;
        // Layout units become pixels by proportion: a centre at 200 on a canvas 1334 high lies at
        // pixel 400 of a screen 2668 high. The drag vectors are taken from pointer pixels, so the
        // centre must be in pixels too.
        wheelCenterPos.y = screen.height * (centreY / canvasHeight);
    }
}

void SteeringWheel::OnUpdate() {
    // A resized window moves the wheel on screen; a centre left behind would misread every drag.
    const engine::Screen& screen = scene().screen;
    if (screen.width != wheelCenterScreen.width || screen.height != wheelCenterScreen.height) UpdateWheelCenterPos();
    // Placed after the resize check, so the centre stays current outside a run as well.
    if (!Playing()) return;
    if (DC::operateMode == DC::OperateMode::OneHand) {
        if (DC::gameMode == DC::GameMode::CarVsCops) {
            RotateJoyStick();
        } else {
            RotateSteeringWheel();
            SteeringWheelAutoGoBack();
        }
    }
    if (DC::operateMode == DC::OperateMode::TwoHand) TwoHandModeRotate();
    KeyRotate();
}

// zAngle keeps its last value after a lift, so without this gate the car would go on turning with
// no finger or key down.
float SteeringWheel::GetSteeringWheelRotateAngle() const {
    DC* data = DC::Instance();
    bool bouncing = data && data->isLoopModeCollidingWall;
    bool steering = input().PointerHeld() || KeySteering() != 0;
    return steering && !bouncing ? zAngle : 0.0f;
}

void SteeringWheel::RotateJoyStick() {
    const engine::Input& in = input();
    if (in.PointerDown()) {
        if (joyStickBase) joyStickBase->SetScreenPosition(in.PointerPosition());
        if (centerStick) centerStick->SetScreenPosition(in.PointerPosition());
        SetStickShown(true);
        stickInUse = true;
    } else if (in.PointerUp()) {
        // joyStickDir stays, so the car keeps its heading.
        SetStickShown(false);
        // Hands the direction back to the keys, which KeyRotate ignores while the stick is in use.
        stickInUse = false;
    } else if (in.PointerHeld() && stickInUse && joyStickBase && centerStick) {
        centerStick->SetScreenPosition(in.PointerPosition());
        Vec2 base = joyStickBase->anchoredPosition();
        Vec2 offset = centerStick->anchoredPosition() - base;
        float d = glm::length(offset);
        if (d > joyStickRadius) {
            // With a radius of 100, an offset of (300, 400) has length 500 and becomes (60, 80):
            // same direction, knob on the rim.
            offset = engine::math::Normalized(offset) * joyStickRadius;
            centerStick->SetAnchoredPosition(base + offset);
        } else if (d < minStickRadius) {
            // Pushed out to the small circle on its own side; a knob right on the base goes left.
            float x = std::sqrt(minStickRadius * minStickRadius - offset.y * offset.y);
            // Here offset.y is smaller than minStickRadius, so the root is real. With a minimum of
            // 2, an offset of (0, 0) becomes (-2, 0), which keeps joyStickDir from having zero
            // length.
            if (offset.x <= 0) x = -x;
            offset = Vec2(x, offset.y);
            centerStick->SetAnchoredPosition(base + offset);
        }
        Vec2 knob = centerStick->anchoredPosition() - base;
        joyStickDir = Vec3(knob.x, knob.y, 0);
    }
}

void SteeringWheel::RotateSteeringWheel() {
    const engine::Input& in = input();
    if (DC::operateMode != DC::OperateMode::OneHand || !in.PointerHeld()) return;
    if (in.PointerDown()) {
        if (steeringWheelTut && steeringWheelTut->activeSelf()) steeringWheelTut->SetActive(false);
        // The first frame of a press only sets the reference, so the wheel does not jump to the
        // finger.
        lastVector = in.PointerPosition() - wheelCenterPos;
        return;
    }
    currentVector = in.PointerPosition() - wheelCenterPos;
    float a = engine::math::Angle(lastVector, currentVector);
    float crossZ = lastVector.x * currentVector.y - lastVector.y * currentVector.x;
    // The sign of the cross product gives the direction: from (1, 0) to (0, 1) crossZ is 1, a
    // positive, counter-clockwise quarter turn.
    zAngle = crossZ < 0 ? -a : a;
    if (steeringWheelTransform) steeringWheelTransform->transform().Rotate(Vec3(0, 0, 1), zAngle, engine::Space::Self);
    // Moving the reference on makes zAngle the turn of one frame, not the total since the press.
    lastVector = currentVector;
}

void SteeringWheel::SteeringWheelAutoGoBack() {
    if (DC::operateMode != DC::OperateMode::OneHand || input().PointerHeld() || KeySteering() != 0 ||
        !steeringWheelTransform)
        return;
    engine::Transform& t = steeringWheelTransform->transform();
    Vec3 e = t.localEulerAngles();
    // Back upright along the shorter way.
    Vec3 target = e.z >= 180 ? Vec3(0, 0, 360) : Vec3(0, 0, 0);
    // Closes a share of the gap: at speed 5 and a frame of 0.02 s that is a tenth, so 350 goes to
    // 351.
    t.SetLocalEulerAngles(engine::math::Lerp(e, target, wheelReturnLerpSpeed * time().deltaTime));
}

void SteeringWheel::TwoHandModeRotate() {
    const engine::Input& in = input();
    if (!in.PointerHeld()) return;
    // The exact middle of the screen counts as the right half.
    zAngle = in.PointerPosition().x < scene().screen.width * 0.5f ? twoHandModeRotateSpeed : -twoHandModeRotateSpeed;
}

void SteeringWheel::KeyRotate() {
    const engine::Input& in = input();
    const int side = KeySteering();
    if (side == 0 || in.PointerHeld()) return;
    const bool joystick = DC::operateMode == DC::OperateMode::OneHand && DC::gameMode == DC::GameMode::CarVsCops;
    if (joystick) {
        if (stickInUse) return;
        // The stick's plane is the ground seen from above: a positive turn here swings its
        // direction counter-clockwise, which is the car's left.
        float turn = -side * keyStickTurnSpeed * time().deltaTime;
        // Holding right for 0.25 s at 120 degrees per second is a turn of -30, which swings (0, 1)
        // to about (0.5, 0.87). The length is kept.
        Vec2 dir = RotateCounterClockwise(Vec2(joyStickDir.x, joyStickDir.y), turn);
        joyStickDir = Vec3(dir.x, dir.y, 0);
        return;
    }
    // The left half of the screen turns counter-clockwise (positive), as TwoHandModeRotate does.
    zAngle = side < 0 ? twoHandModeRotateSpeed : -twoHandModeRotateSpeed;
    if (DC::operateMode == DC::OperateMode::OneHand && steeringWheelTransform) {
        // The wheel graphic shows the turn by leaning towards its lock on that side.
        engine::Transform& t = steeringWheelTransform->transform();
        // Read as signed, 350 is -10, so the way to a lock at 90 is 100 degrees forward and not
        // 260 back.
        float z = Signed(t.localEulerAngles().z);
        float lock = side < 0 ? keyWheelLock : -keyWheelLock;
        // The clamp keeps a long frame from carrying the wheel past its lock.
        float factor = engine::math::Clamp(wheelReturnLerpSpeed * time().deltaTime, 0.0f, 1.0f);
        t.SetLocalEulerAngles(Vec3(0, 0, z + (lock - z) * factor));
    }
}

void SteeringWheel::Reset() {
    if (steeringWheelTransform) steeringWheelTransform->transform().SetLocalEulerAngles(Vec3(0, 0, 0));
    zAngle = 0;
    ResetStick();
}

void SteeringWheel::OnGamePnlShowing() {
    bool wheel = DC::operateMode == DC::OperateMode::OneHand && DC::gameMode == DC::GameMode::LoopDrive;
    SetWheelGroupAlpha(wheel ? 1.0f : 0.0f);
    ResetStick();
}

void SteeringWheel::SetWheelGroupAlpha(float alpha) {
    if (auto* group = GetComponent<engine::ui::DisplayGroup>()) group->alpha = alpha;
}

void SteeringWheel::ResetStick() {
    SetStickShown(false);
    // Straight up, which PlayerMove reads as the world's +z. It must not be zero, or the keys
    // would have no direction to swing.
    joyStickDir = Vec3(0, 1, 0);
    // A finger still down is ignored from here until it presses anew.
    stickInUse = false;
}

void SteeringWheel::SetStickShown(bool shown) {
    if (joyStickBase) joyStickBase->gameObject().SetActive(shown);
    if (centerStick) centerStick->gameObject().SetActive(shown);
}

}  // namespace game
