#include "game/content/screens/ScreenKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/content/Pictures.h"
#include "game/ui/BtnPressedResize.h"
#include "game/ui/CnTransfer.h"

namespace game::screens {

using namespace engine;

GameObject* Rect(Scene& scene, const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<ui::RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return o;
}

namespace {
GameObject* FullSize(Scene& scene, const std::string& name, GameObject* parent) {
    GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<ui::RectTransform>()->Stretch();
    return o;
}

float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace

GameObject* Panel(Scene& scene, const std::string& name, GameObject* parent, bool shown) {
    GameObject* o = FullSize(scene, name, parent);
    auto* g = o->AddComponent<ui::DisplayGroup>();
    if (shown)
        g->Show();
    else
        g->Hide();
    return o;
}

GameObject* Container(Scene& scene, const std::string& name, GameObject* parent) {
    return FullSize(scene, name, parent);
}

GameObject* Box(Scene& scene, const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color color,
                PicturePtr picture) {
    GameObject* o = Rect(scene, name, parent, pos, size);
    auto* image = o->AddComponent<ui::Image>();
    image->color = color;
    image->picture = std::move(picture);
    return o;
}

ui::Image* ImageBox(Scene& scene, const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color color,
                    PicturePtr picture) {
    return Box(scene, name, parent, pos, size, color, std::move(picture))->GetComponent<ui::Image>();
}

ui::Text* Text(Scene& scene, const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const Label& label,
               float fontSize, Color color) {
    GameObject* o = Rect(scene, name, parent, pos, size);
    auto* text = o->AddComponent<ui::Text>(label.en);
    text->fontSize = fontSize;
    text->color = color;
    if (!label.cn.empty()) {
        auto* cn = o->AddComponent<CnTransfer>();
        cn->cnString = label.cn;
        cn->fontSize = static_cast<int>(fontSize);
    }
    return text;
}

ui::Button* Button(Scene& scene, const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color color,
                   const Label& caption, std::function<void()> onClick, float fontSize) {
    static const PicturePtr shape = RoundedRect(128, 64, 24);
    GameObject* o = Box(scene, name, parent, pos, size, color, shape);
    auto* button = o->AddComponent<ui::Button>();
    if (onClick) button->onClick.AddListener(std::move(onClick));
    o->AddComponent<BtnPressedResize>()->btnPressedSize = 1.08f;
    if (!caption.en.empty()) Text(scene, name + "Label", o, {0, 0}, size, caption, fontSize);
    return button;
}

ui::Slider* Slider(Scene& scene, const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, float min, float max,
                   float value) {
    constexpr float kHandleWidth = 24;
    GameObject* track = Box(scene, name, parent, pos, size, look::kSliderTrack);
    GameObject* fill = Rect(scene, "Fill", track, {0, 0}, {0, 0});
    // The slider sets the fill's anchors along its axis; across it the fill spans the track.
    auto* fillRect = fill->GetComponent<ui::RectTransform>();
    fillRect->anchorMin.y = 0;
    fillRect->anchorMax.y = 1;
    fill->AddComponent<ui::Image>()->color = look::kSliderFill;
    GameObject* handle = Box(scene, "Handle", track, {0, 0}, {kHandleWidth, size.y + 12}, Color::White());
    auto* slider = track->AddComponent<ui::Slider>();
    slider->fillRect = fillRect;
    slider->handleRect = handle->GetComponent<ui::RectTransform>();
    slider->minValue = min;
    slider->maxValue = max;
    slider->SetValueWithoutNotify(value);
    return slider;
}

ui::Toggle* Toggle(Scene& scene, const std::string& name, GameObject* parent, Vec2 pos, float size, bool on) {
    static const PicturePtr check = CheckMarkPicture(64);
    GameObject* box = Box(scene, name, parent, pos, {size, size}, look::kToggleBox);
    ui::Image* mark = ImageBox(scene, "Checkmark", box, {0, 0}, {size * 0.8f, size * 0.8f}, look::kToggleMark, check);
    mark->raycastTarget = false;
    auto* toggle = box->AddComponent<ui::Toggle>();
    toggle->graphic = mark;
    toggle->SetIsOnWithoutNotify(on);
    return toggle;
}

PicturePtr RoundedRect(int width, int height, int radius) {
    auto p = std::make_shared<Picture>("RoundedRect", width, height, Color::Clear());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float cx = std::clamp(x + 0.5f, float(radius), float(width - radius));
            float cy = std::clamp(y + 0.5f, float(radius), float(height - radius));
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            p->SetPixel(x, y, Color(1, 1, 1, 1 - Smooth(radius - 1.5f, float(radius), d)));
        }
    return p;
}

PicturePtr Ring(int size, float innerFraction) {
    auto p = std::make_shared<Picture>("Ring", size, size, Color::Clear());
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            float a = (1 - Smooth(r - 1.5f, r, d)) * Smooth(r * innerFraction - 1.5f, r * innerFraction, d);
            p->SetPixel(x, y, Color(1, 1, 1, a));
        }
    return p;
}

PicturePtr Vignette(int size, Color edge) {
    auto p = std::make_shared<Picture>("Vignette", size, size, Color::Clear());
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            p->SetPixel(x, y, Color(edge.r, edge.g, edge.b, edge.a * Smooth(0.55f, 1.25f, d)));
        }
    return p;
}

}  // namespace game::screens
