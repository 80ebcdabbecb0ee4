#include <string>

#include "engine/ui/DisplayGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/Pictures.h"
#include "game/content/PlayerContent.h"
#include "game/content/SceneContent.h"
#include "game/content/screens/ScreenKit.h"
#include "game/player/PlayerCar.h"
#include "game/player/SteeringWheel.h"

namespace game {

using namespace engine;

namespace {

// The wheel sits at the bottom centre, within a thumb's reach on a portrait phone, and clear of
// the banner strip (110 units high) that the host shows along the bottom during runs.
constexpr float kWheelBgSize = 440, kWheelSize = 400, kWheelBottom = 130;
constexpr float kWheelHintSize = 520;
// The joystick: the knob may travel joyStickRadius (100) from the base's centre.
constexpr float kStickBaseSize = 250, kStickKnobSize = 110;
constexpr float kWheelReturnLerpSpeed = 6;   // per second: back upright in about half a second
constexpr float kTwoHandRotateSpeed = 3;     // degrees per frame: saturates 40 within a third of a second

// Fever gauge at the top right, under the score and health rows of the HUD.
const Vec2 kFeverPos(-110, -300);
constexpr float kFeverSize = 140, kFeverAreaSize = 190;

const Color kControlTint(1, 1, 1, 0.75f);

ui::RectTransform* Control(SceneContent& c, const char* name, GameObject* parent, Vec2 size, Vec2 anchor,
                           Vec2 pivot, Vec2 pos, PicturePtr picture, Color tint = kControlTint) {
    GameObject* o = c.scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<ui::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->pivot = pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    auto* img = o->AddComponent<ui::Image>();
    img->picture = std::move(picture);
    img->color = tint;
    img->raycastTarget = false;  // steering reads the raw pointer; never take a tap from a button
    return rt;
}

}  // namespace

void BuildSteering(SceneContent& c, GameObject* root) {
    // The wheel group: its alpha shows the wheel only in LoopDrive with one hand. The joystick
    // lives beside it, outside the group.
    GameObject* obj = c.scene.CreateObject("SteeringWheel", root);
    obj->AddComponent<ui::RectTransform>()->Stretch();
    auto* group = obj->AddComponent<ui::DisplayGroup>();
    group->alpha = 0;
    group->interactable = false;
    group->blocksInput = false;
    auto* wheel = obj->AddComponent<SteeringWheel>();

    const Vec2 bottom(0.5f, 0), centre(0.5f, 0.5f);
    ui::RectTransform* bg = Control(c, "WheelBg", obj, {kWheelBgSize, kWheelBgSize}, bottom, bottom, {0, kWheelBottom},
                                    RingPicture(128, 0.86f, 1.0f, Color(0.1f, 0.1f, 0.1f)), Color(1, 1, 1, 0.35f));
    ui::RectTransform* graphic = Control(c, "Wheel", &bg->gameObject(), {kWheelSize, kWheelSize}, centre, centre, {0, 0},
                                         WheelPicture(256, Color(0.15f, 0.15f, 0.17f), Color(0.95f, 0.3f, 0.2f)),
                                         Color(1, 1, 1, 0.85f));
    ui::RectTransform* hint = Control(c, "WheelTut", &bg->gameObject(), {kWheelHintSize, kWheelHintSize}, centre, centre,
                                      {0, 0}, WheelHintPicture(256, Color(1, 1, 1)), Color(1, 1, 1, 0.9f));

    ui::RectTransform* base = Control(c, "JoyStickBase", root, {kStickBaseSize, kStickBaseSize}, centre, centre, {0, 0},
                                      RingPicture(128, 0.8f, 1.0f, Color(1, 1, 1)), Color(1, 1, 1, 0.5f));
    ui::RectTransform* knob = Control(c, "CenterStick", root, {kStickKnobSize, kStickKnobSize}, centre, centre, {0, 0},
                                      DiscPicture(64, Color(1, 1, 1, 0.8f), Color(0.8f, 0.85f, 0.9f)));
    base->gameObject().SetActive(false);
    knob->gameObject().SetActive(false);

    wheel->wheelBgRect = bg;
    wheel->steeringWheelTransform = &graphic->gameObject();
    wheel->steeringWheelTut = &hint->gameObject();
    wheel->wheelReturnLerpSpeed = kWheelReturnLerpSpeed;
    wheel->twoHandModeRotateSpeed = kTwoHandRotateSpeed;
    wheel->joyStickBase = base;
    wheel->centerStick = knob;
    c.player.steeringWheel = wheel;
}

void BuildPlayerHud(SceneContent& c, GameObject* hudRoot, PlayerCar& car) {
    const Vec2 topRight(1, 1), centre(0.5f, 0.5f);
    // With the pause button's corner group, so the two keep together on every screen shape.
    hudRoot = screens::CornerGroup(c.scene, "FeverHud", hudRoot, topRight, screens::look::kLandscapeHud);
    ui::RectTransform* area = Control(c, "FeverArea", hudRoot, {kFeverAreaSize, kFeverAreaSize}, topRight, centre,
                                      kFeverPos, RingPicture(128, 0.82f, 0.98f, Color(1.0f, 0.25f, 0.15f)),
                                      Color(1, 1, 1, 0.8f));
    area->gameObject().SetActive(false);
    // A dark dial with the gauge's track, the gauge a thick arc filling clockwise from the top,
    // and its name in the middle, so it reads as a meter and not as a hole in the screen.
    Control(c, "FeverCdBg", hudRoot, {kFeverSize, kFeverSize}, topRight, centre, kFeverPos,
            DialPicture(128, Color(0.07f, 0.08f, 0.16f, 0.85f), Color(1, 1, 1, 0.24f), 0.56f, 0.78f,
                        Color(1.0f, 0.78f, 0.2f, 1)),
            Color::White());
    ui::RectTransform* gauge = Control(c, "FeverCd", hudRoot, {kFeverSize, kFeverSize}, topRight, centre, kFeverPos,
                                       RingPicture(128, 0.54f, 0.8f, Color(1.0f, 0.78f, 0.12f)), Color::White());
    GameObject* label = screens::Rect(c.scene, "FeverLabel", hudRoot, {0, 0}, {kFeverSize * 0.7f, 40});
    auto* labelRect = label->GetComponent<ui::RectTransform>();
    labelRect->SetAnchors(topRight, topRight);
    labelRect->SetAnchoredPosition(kFeverPos);
    // No outline: the label sits on the dial's own dark face, never over the scene.
    screens::Text(c.scene, "FeverLabelTxt", label, {0, 0}, {kFeverSize * 0.7f, 40}, {"FEVER", "狂热"}, 28, Color(1.0f, 0.86f, 0.3f, 1))
        ->bold = true;
    auto* img = gauge->gameObject().GetComponent<ui::Image>();
    img->type = ui::Image::Type::Filled;
    img->fillMethod = ui::Image::FillMethod::Radial360;
    img->fillOrigin = 2;  // from the top
    img->SetFillAmount(0);
    car.feverCd = img;
    car.feverArea = area->gameObject().GetComponent<ui::Image>();
}

}  // namespace game
