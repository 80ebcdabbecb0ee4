/*
 * Assembles small screen controls from the shared screen helpers and paints three icons pixel by
 * pixel. Each button, slider or toggle starts as a Box, and its interactive component goes on that
 * same object, so the background is also the control's root. The icon painters begin with a clear
 * picture and colour just the pixels that pass a distance test. Their shapes scale with the
 * requested size, so a larger size gives a finer picture of the same shape.
 */
#include "game/content/ProgressionWidgets.h"

#include "game/content/screens/ScreenKit.h"
#include "game/ui/CnTransfer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game::widgets {

using namespace engine;

namespace {
const Color kSliderTrack(0.25f, 0.27f, 0.32f);
const Color kSliderFill(0.98f, 0.76f, 0.18f);
const Color kToggleBox(0.9f, 0.9f, 0.92f);
const Color kToggleMark(0.15f, 0.65f, 0.3f);
constexpr float kHandleWidth = 24;

// Distance from point p to the segment a-b.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    // Projects p onto the line and clamps to the segment's ends: with a (0,0), b (10,0) and p
    // (13,4), t is 1.3, becomes 1, and the distance is 5, measured to b. The points a and b must
    // differ, because the squared length is the divisor.
    float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}
}  // namespace

// The shapes are the screens' own; these keep the progression content's argument order.
GameObject* Rect(Scene& scene, GameObject* parent, std::string name, Vec2 pos, Vec2 size) {
    return screens::Rect(scene, name, parent, pos, size);
}

ui::Image* Box(Scene& scene, GameObject* parent, std::string name, Vec2 pos, Vec2 size, Color color, PicturePtr picture) {
    return screens::Box(scene, name, parent, pos, size, color, std::move(picture))->GetComponent<ui::Image>();
}

ui::Text* Label(Scene& scene, GameObject* parent, std::string name, Vec2 pos, Vec2 size, std::string text,
                float fontSize, Color color) {
    return screens::Text(scene, name, parent, pos, size, screens::Label(text.c_str()), fontSize, color);
}

void Chinese(ui::Text* text, std::string cn) {
    if (!text) return;
    auto* transfer = text->gameObject().AddComponent<CnTransfer>();
    transfer->cnString = std::move(cn);
    // The size is read once, here, and its fraction is dropped (28.9 gives 28), so set the text's
    // font size before calling this.
    transfer->fontSize = static_cast<int>(text->fontSize);
}

void Chinese(ui::Button* button, std::string cn) {
    if (!button) return;
    // Finds the caption by the name TextButton gives it: a button "Play" has the child
    // "PlayLabel". Renaming either object first makes the lookup miss, and the null then ends
    // quietly in the overload above.
    GameObject* caption = button->gameObject().FindChild(button->gameObject().name + "Label");
    Chinese(caption ? caption->GetComponent<ui::Text>() : nullptr, std::move(cn));
}

ui::Button* TextButton(Scene& scene, GameObject* parent, std::string name, Vec2 pos, Vec2 size, Color color,
                       std::string text, float fontSize) {
    ui::Image* bg = Box(scene, parent, name, pos, size, color);
    // The name is still needed here for the caption, so it is copied into Box above, not moved as
    // in MakeSlider and MakeToggle.
    Label(scene, &bg->gameObject(), name + "Label", {0, 0}, size, std::move(text), fontSize)->bold = true;
    return bg->gameObject().AddComponent<ui::Button>();
}

ui::Slider* MakeSlider(Scene& scene, GameObject* parent, std::string name, Vec2 pos, Vec2 size, float min, float max,
                       float value) {
    ui::Image* track = Box(scene, parent, std::move(name), pos, size, kSliderTrack);
    GameObject* fill = Rect(scene, &track->gameObject(), "Fill", {0, 0}, {0, 0});
    // The slider sets the fill's anchors along its axis; across it the fill spans the track.
    auto* fillRect = fill->GetComponent<ui::RectTransform>();
    fillRect->anchorMin.y = 0;
    fillRect->anchorMax.y = 1;
    fill->AddComponent<ui::Image>()->color = kSliderFill;
    // The handle stands 12 units taller than the track, so a track 20 high gets a handle of 32.
    GameObject* handle = Rect(scene, &track->gameObject(), "Handle", {0, 0}, {kHandleWidth, size.y + 12});
    handle->AddComponent<ui::Image>()->color = Color::White();
    auto* slider = track->gameObject().AddComponent<ui::Slider>();
    slider->fillRect = fill->GetComponent<ui::RectTransform>();
    slider->handleRect = handle->GetComponent<ui::RectTransform>();
    slider->minValue = min;
    slider->maxValue = max;
    // Comes after the rects and the range, so the slider already has both when its value arrives.
    slider->SetValueWithoutNotify(value);
    return slider;
}

ui::Toggle* MakeToggle(Scene& scene, GameObject* parent, std::string name, Vec2 pos, float size, bool on) {
    ui::Image* box = Box(scene, parent, std::move(name), pos, {size, size}, kToggleBox);
    ui::Image* mark = Box(scene, &box->gameObject(), "Checkmark", {0, 0}, {size * 0.8f, size * 0.8f}, kToggleMark,
                          CheckMarkPicture(64));
    // Presses must reach the box, which carries the toggle; the mark covers 80% of its width and
    // height and would otherwise be in the way.
    mark->raycastTarget = false;
    auto* toggle = box->gameObject().AddComponent<ui::Toggle>();
    toggle->graphic = mark;
    toggle->SetIsOnWithoutNotify(on);
    return toggle;
}

PicturePtr CoinPicture(int size) {
    auto p = std::make_shared<Picture>("Coin", size, size, Color::Clear());
    // The middle lies between pixels when the size is even: 31.5 for 64, with pixels running 0 to
    // 63. The size must be above 1, since c is a divisor below.
    const float c = (static_cast<float>(size) - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance as a fraction of the radius: 1 at the middle of each side and about 1.41 in
            // the corners, which stay clear.
            float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / c;
            if (d > 1) continue;
            // A gold rim around a lighter face.
            p->SetPixel(x, y, d > 0.78f ? Color(0.85f, 0.55f, 0.05f) : Color(1.0f, 0.82f, 0.2f));
        }
    return p;
}

PicturePtr CheckMarkPicture(int size) {
    auto p = std::make_shared<Picture>("CheckMark", size, size, Color::Clear());
    const float s = static_cast<float>(size);
    // The short stroke runs from a down to b and the long one from b up to c. Since y grows
    // downwards, b with 0.78 is the lowest point.
    const Vec2 a(0.15f * s, 0.5f * s), b(0.42f * s, 0.78f * s), c(0.88f * s, 0.2f * s);  // rows top to bottom
    // Measured from the stroke's centre line to its edge, so the stroke is twice this thick: about
    // 11.5 pixels at size 64.
    const float width = 0.09f * s;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Vec2 q(static_cast<float>(x), static_cast<float>(y));
            if (SegmentDistance(q, a, b) < width || SegmentDistance(q, b, c) < width) p->SetPixel(x, y, Color::White());
        }
    return p;
}

PicturePtr SpeakerPicture(int size, Color color, bool crossed) {
    auto p = std::make_shared<Picture>(crossed ? "SpeakerOff" : "SpeakerOn", size, size, Color::Clear());
    const float s = static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float fx = static_cast<float>(x) / s, fy = static_cast<float>(y) / s;
            // At 0.38 the half height is 0.12, equal to the box on the left, so the two join
            // without a step; it widens to about 0.32 at 0.6.
            const float cone = 0.12f + (fx - 0.38f) * 0.9f;  // half height of the cone at fx
            bool body = (fx > 0.15f && fx < 0.38f && std::abs(fy - 0.5f) < 0.12f) ||
                        (fx >= 0.38f && fx < 0.6f && std::abs(fy - 0.5f) < cone);
            bool mark = false;
            if (crossed) {
                const Vec2 q(fx, fy);
                // Two diagonals crossing at (0.78, 0.5), to the right of the cone.
                mark = SegmentDistance(q, {0.66f, 0.32f}, {0.9f, 0.68f}) < 0.05f ||
                       SegmentDistance(q, {0.66f, 0.68f}, {0.9f, 0.32f}) < 0.05f;
            } else {
                // The waves are rings around a point inside the cone, cut to their right-hand
                // part; at mid height they are centred on fx 0.75 and 0.87.
                const float r = std::hypot(fx - 0.55f, fy - 0.5f);
                mark = fx > 0.66f && (std::abs(r - 0.2f) < 0.03f || std::abs(r - 0.32f) < 0.03f) &&
                       std::abs(fy - 0.5f) < 0.25f;
            }
            if (body || mark) p->SetPixel(x, y, color);
        }
    return p;
}

}  // namespace game::widgets
