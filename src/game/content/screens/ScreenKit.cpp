/*
 * Makes the objects, components and painted pictures that the screens are assembled from. Rect
 * gives a placed rectangle, Box adds an image to it, and cards, buttons, choices, sliders and
 * toggles are stacked on those, with Round supplying the rounded look from two shared pictures.
 * The shape painters write white with the coverage in alpha, so that an image's colour can tint
 * them. Looks that follow changing state, such as the mark on a chosen option, are polled every
 * frame by small components, so callers supply a condition and send no updates.
 */
#include "game/content/screens/ScreenKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/content/Pictures.h"
#include "game/ui/BtnPressedResize.h"
#include "game/ui/CnTransfer.h"
#include "game/ui/LandscapeScale.h"
#include "game/ui/LanguageManager.h"

namespace game::screens {

using namespace engine;

GameObject* Rect(Scene& scene, const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<ui::RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return o;
}

// With centre anchors, a control at (-300, 600) pinned to (0, 1) has a shift of (-375, 667) and
// ends at (75, -67) from the top-left corner, the same spot on the reference canvas. A null
// control, or one without a RectTransform, is left alone.
void Pin(GameObject* control, Vec2 anchor) {
    auto* rt = control ? control->GetComponent<ui::RectTransform>() : nullptr;
    if (!rt) return;
    const Vec2 reference(ui::Canvas::kReferenceWidth, ui::Canvas::kReferenceHeight);
    // Must be worked out before SetAnchors, which replaces the anchor it starts from. As it is
    // measured from the current anchor, pinning twice to the same point moves nothing.
    const Vec2 shift = (anchor - rt->anchorMin) * reference;
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(rt->anchoredPosition() - shift);
}

GameObject* CornerGroup(Scene& scene, const std::string& name, GameObject* parent, Vec2 anchor, float landscapeScale) {
    GameObject* o = Rect(scene, name, parent, {0, 0}, {ui::Canvas::kReferenceWidth, ui::Canvas::kReferenceHeight});
    auto* rt = o->GetComponent<ui::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    // With the pivot on the anchor the frame lies against that point: for (0, 1) its centre is 375
    // right of and 667 below the parent's corner, so a child at (-300, 600) lands 75 from the left
    // and 67 from the top. Scaling then works outward from the corner.
    rt->pivot = anchor;
    o->AddComponent<LandscapeScale>()->landscapeScale = landscapeScale;
    return o;
}

namespace {
GameObject* FullSize(Scene& scene, const std::string& name, GameObject* parent) {
    GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<ui::RectTransform>()->Stretch();
    return o;
}

// Eases from 0 at edge0 to 1 at edge1 and holds those values outside; a quarter of the way gives
// about 0.16, halfway 0.5. The edges must differ, as their difference is the divisor.
float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Sliced pictures: their corners have this radius in picture pixels, drawn at any radius.
constexpr int kSlicePicture = 64, kSliceRadius = 24;

// Shows `mark` while `chosen` holds, checked every frame so that whoever changes the choice
// needs to know nothing of its look.
class ChosenMark : public Component {
public:
    std::function<bool()> chosen;
    // A child of the object that carries this component, so switching the mark off leaves the
    // watcher's own object alone.
    Ref<GameObject> mark;
    void OnUpdate() override {
        GameObject* m = mark.get();
        // With no condition set the mark counts as not chosen and is kept off.
        const bool on = chosen && chosen();
        if (m && m->activeSelf() != on) m->SetActive(on);
    }
};

// A toggle's box takes the tick's colour while it is on.
class ToggleBoxLook : public Component {
public:
    void OnUpdate() override {
        auto* toggle = GetComponent<ui::Toggle>();
        auto* box = GetComponent<ui::Image>();
        // Written on every update, so a colour given to the box from elsewhere does not last.
        if (toggle && box) box->color = toggle->isOn() ? look::kToggleMark : look::kToggleBox;
    }
};
}  // namespace

GameObject* Shade(Scene& scene, const std::string& name, GameObject* parent, Color color) {
    GameObject* o = Box(scene, name, parent, {0, 0}, {0, 0}, color);
    o->GetComponent<ui::RectTransform>()->Stretch();
    return o;
}

void Round(ui::Image& image, float radius, bool outline) {
    // Both pictures are painted once, on the first call, and shared by every rounded image; size
    // and radius are fitted per image through the slicing below.
    static const PicturePtr filled = RoundedRect(kSlicePicture, kSlicePicture, kSliceRadius);
    static const PicturePtr rim = RoundedOutline(kSlicePicture, kSliceRadius, 5);
    image.picture = outline ? rim : filled;
    image.type = ui::Image::Type::Sliced;
    image.border = {float(kSliceRadius), float(kSliceRadius), float(kSliceRadius), float(kSliceRadius)};
    // Scales the 24-pixel corners to the wanted radius: 30 units gives 1.25. The rim's 5-pixel
    // width scales with it, so an outline of radius 39 is drawn about 8 units thick.
    image.borderScale = radius / kSliceRadius;
    image.fillCenter = !outline;
}

GameObject* Card(Scene& scene, const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color color, float radius) {
    GameObject* o = Box(scene, name, parent, pos, size, color);
    Round(*o->GetComponent<ui::Image>(), radius);
    return o;
}

ui::Text* Outlined(ui::Text* text, float width) {
    text->effect = ui::Text::Effect::Outline;
    text->effectColor = look::kTextEdge;
    text->effectDistance = width;
    return text;
}

// Writes the same effect fields as Outlined, so a text has one or the other and the later call
// wins.
ui::Text* Shadowed(ui::Text* text, float distance) {
    text->effect = ui::Text::Effect::Shadow;
    text->effectColor = look::kTextEdge;
    text->effectDistance = distance;
    return text;
}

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
    // Already in the device's language: a text first shown after the first frame (the mission
    // banner) would otherwise show its English for the one frame before its CnTransfer starts.
    const bool chinese = !label.cn.empty() && LanguageManager::IsChinese(scene.app.systemLanguage);
    auto* text = o->AddComponent<ui::Text>(chinese ? label.cn : label.en);
    text->fontSize = fontSize;
    text->color = color;
    if (!label.cn.empty()) {
        auto* cn = o->AddComponent<CnTransfer>();
        cn->cnString = label.cn;
        // The size is cut to a whole number here, so a title of 93.6 is handed over as 93.
        cn->fontSize = static_cast<int>(fontSize);
    }
    return text;
}

ui::Button* Button(Scene& scene, const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color color,
                   const Label& caption, std::function<void()> onClick, float fontSize) {
    GameObject* o = Box(scene, name, parent, pos, size, color);
    // Half the shorter side caps the radius, so the corners never overlap: a button 120 high keeps
    // the full 30, one 40 high gets 20.
    Round(*o->GetComponent<ui::Image>(), std::min(look::kButtonRadius, std::min(size.x, size.y) * 0.5f));
    auto* button = o->AddComponent<ui::Button>();
    // A null handler adds no listener; the caller can then bind one later through the returned
    // button.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    o->AddComponent<BtnPressedResize>()->btnPressedSize = 1.08f;
    // Only the English text decides whether there is a label, and IconButton and Choice pass an
    // empty one to leave it out.
    if (!caption.en.empty()) Shadowed(Text(scene, name + "Label", o, {0, 0}, size, caption, fontSize), 3);
    return button;
}

ui::Button* IconButton(Scene& scene, const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color color,
                       PicturePtr icon, float iconSize, std::function<void()> onClick, Color iconColor) {
    ui::Button* button = Button(scene, name, parent, pos, size, color, {""}, std::move(onClick));
    // The icon is a child of the button, so it follows it, and takes no presses, so they reach the
    // button beneath.
    ImageBox(scene, name + "Icon", &button->gameObject(), {0, 0}, {iconSize, iconSize}, iconColor, std::move(icon))->raycastTarget =
        false;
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
    // Twelve units taller than the track, so the handle stands out by 6 above and below it.
    GameObject* handle = Box(scene, "Handle", track, {0, 0}, {kHandleWidth, size.y + 12}, Color::White());
    auto* slider = track->AddComponent<ui::Slider>();
    slider->fillRect = fillRect;
    slider->handleRect = handle->GetComponent<ui::RectTransform>();
    slider->minValue = min;
    slider->maxValue = max;
    // Comes last, so that the value is set with the range and both rectangles already in place.
    slider->SetValueWithoutNotify(value);
    return slider;
}

ui::Toggle* Toggle(Scene& scene, const std::string& name, GameObject* parent, Vec2 pos, float size, bool on) {
    static const PicturePtr check = CheckMarkPicture(64);
    GameObject* box = Card(scene, name, parent, pos, {size, size}, look::kToggleBox, size * 0.22f);
    ui::Image* mark = ImageBox(scene, "Checkmark", box, {0, 0}, {size * 0.8f, size * 0.8f}, Color::White(), check);
    mark->raycastTarget = false;
    // Looks up its Toggle on each update, so it can be added before the Toggle is.
    box->AddComponent<ToggleBoxLook>();
    auto* toggle = box->AddComponent<ui::Toggle>();
    toggle->graphic = mark;
    // Set after the graphic is assigned, so the slider-like initial state already has its tick to
    // work on.
    toggle->SetIsOnWithoutNotify(on);
    return toggle;
}

PicturePtr RoundedRect(int width, int height, int radius) {
    return Picture::Painted("RoundedRect", width, height, Color::Clear(), [=](Picture& p) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Finds the nearest point of the rectangle inset by `radius`; the distance to it
                // is 0 in the middle and grows towards the edge. For a 64-pixel picture with
                // radius 24, the corner pixel is about 33 away and clear, while one halfway down
                // the left side is 23.5 away and about a quarter opaque. The radius may be at most
                // half of either side, or the clamp's bounds would cross.
                float cx = std::clamp(x + 0.5f, float(radius), float(width - radius));
                float cy = std::clamp(y + 0.5f, float(radius), float(height - radius));
                float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                p.SetPixel(x, y, Color(1, 1, 1, 1 - Smooth(radius - 1.5f, float(radius), d)));
            }
    });
}

void SelectedMark(Scene& scene, GameObject* choice, Vec2 size, std::function<bool()> chosen) {
    // The extra 18 puts the ring 9 units outside the choice on each side; its corner radius is 9
    // larger too, so it runs parallel to a button with the full corner radius.
    GameObject* mark = Rect(scene, "SelectedMark", choice, {0, 0}, size + Vec2(18, 18));
    auto* ring = mark->AddComponent<ui::Image>();
    ring->color = look::kSelected;
    ring->raycastTarget = false;
    Round(*ring, look::kButtonRadius + 9, true);
    // A tick in a gold disc on the upper right corner.
    static const PicturePtr disc = Ring(64, 0);
    static const PicturePtr tick = CheckMarkPicture(64);
    // On a 250 x 100 choice the badge's centre is at (119, 44); being 44 wide, it reaches 16 units
    // past the choice's edges.
    ui::Image* badge = ImageBox(scene, "SelectedBadge", mark, {size.x * 0.5f - 6, size.y * 0.5f - 6}, {44, 44}, look::kSelected, disc);
    badge->raycastTarget = false;
    ImageBox(scene, "SelectedTick", &badge->gameObject(), {0, 0}, {32, 32}, Color(0.1f, 0.12f, 0.2f, 1), tick)->raycastTarget = false;
    auto* watcher = choice->AddComponent<ChosenMark>();
    watcher->chosen = std::move(chosen);
    watcher->mark = mark;
    // Sets the right state at once instead of leaving it to the watcher's first update.
    mark->SetActive(watcher->chosen && watcher->chosen());
}

ui::Button* Choice(Scene& scene, const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Color color,
                   const Label& caption, std::function<void()> onClick, float fontSize, std::function<bool()> chosen) {
    const float radius = std::min(look::kButtonRadius, std::min(size.x, size.y) * 0.5f);
    GameObject* plate = Card(scene, name + "Plate", parent, pos, size, look::kChoicePlate, radius);
    plate->GetComponent<ui::Image>()->raycastTarget = false;
    // Under the button: the chosen one's full colour hides it, a faded one lets it through.
    GameObject* rim = Box(scene, name + "Rim", plate, {0, 0}, size, look::kChoiceRim);
    Round(*rim->GetComponent<ui::Image>(), radius, true);
    rim->GetComponent<ui::Image>()->raycastTarget = false;
    // The button sits at the plate's centre and the plate carries the position. The caller gets
    // the button back, so moving or hiding that alone leaves the plate, rim and caption where they
    // are.
    ui::Button* button = Button(scene, name, plate, {0, 0}, size, color, {""}, std::move(onClick));
    // Fades the button with its selected mark, which is its child; the plate, rim, caption and
    // open ring are outside the group and keep their strength.
    button->gameObject().AddComponent<ui::DisplayGroup>();
    SelectedMark(scene, &button->gameObject(), size, chosen);
    Shadowed(Text(scene, name + "Label", plate, {0, 0}, size, caption, fontSize), 3);
    // The empty ring where the chosen option has its tick.
    static const PicturePtr ring = Ring(64, 0.7f);
    ui::Image* open = ImageBox(scene, name + "Open", plate, {size.x * 0.5f - 6, size.y * 0.5f - 6}, {40, 40}, look::kChoiceRim, ring);
    open->raycastTarget = false;
    auto* watcher = plate->AddComponent<ChosenMark>();
    // The opposite of the button's own watcher, so the empty ring and the tick, which share one
    // centre, take turns. Without a condition both stay hidden.
    watcher->chosen = [chosen] { return chosen && !chosen(); };
    watcher->mark = &open->gameObject();
    open->gameObject().SetActive(watcher->chosen());
    return button;
}

PicturePtr RoundedOutline(int size, int radius, float width) {
    return Picture::Painted("RoundedOutline", size, size, Color::Clear(), [=](Picture& p) {
        const float half = size * 0.5f, straight = half - radius;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Distance inward from the rounded edge (negative outside it).
                float qx = std::abs(x + 0.5f - half) - straight, qy = std::abs(y + 0.5f - half) - straight;
                // The first term measures past the straight sides and round the corners, the
                // second is negative deep inside. With size 64 and radius 24, a pixel halfway down
                // the left side gives 23.5, so it lies 0.5 inside the edge.
                float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
                float in = radius - outside;
                // The first factor fades in across the outer edge, the second fades out across the
                // inner one. For a width of 5 the rim is at full strength from 0.75 to 4.25 pixels
                // in and gone by 5.75.
                float a = Smooth(-0.75f, 0.75f, in) * (1 - Smooth(width - 0.75f, width + 0.75f, in));
                p.SetPixel(x, y, Color(1, 1, 1, a));
            }
    });
}

PicturePtr Ring(int size, float innerFraction) {
    return Picture::Painted("Ring", size, size, Color::Clear(), [=](Picture& p) {
        const float r = size * 0.5f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
                // The outer fade times the inner one. Ring(64, 0.7) has an outer radius of 32 and
                // an inner one of 22.4: it is solid from 22.4 to 30.5 and clear below 20.9 and
                // from 32 outward.
                float a = (1 - Smooth(r - 1.5f, r, d)) * Smooth(r * innerFraction - 1.5f, r * innerFraction, d);
                p.SetPixel(x, y, Color(1, 1, 1, a));
            }
    });
}

PicturePtr Vignette(int size, Color edge, float from) {
    PicturePtr vignette = Picture::Painted("Vignette", size, size, Color::Clear(), [=](Picture& p) {
        const float r = size * 0.5f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Measured in half-sizes, so the middle of each side is at about 1. With `from` at
                // 0.95 the shade there has only about 3 percent of its strength, and most of it
                // gathers in the corners.
                float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
                // Full strength at the corners (d = sqrt 2) however late the shade begins.
                p.SetPixel(x, y, Color(edge.r, edge.g, edge.b, edge.a * Smooth(from, std::max(from + 0.15f, 1.4142f), d)));
            }
    });
    vignette->soft = true;
    return vignette;
}

}  // namespace game::screens
