#pragma once
#include <functional>
#include <string>

#include "engine/core/MathTypes.h"
#include "engine/core/Picture.h"

namespace engine {
class GameObject;
class Scene;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace game::screens {

// Small builders for the screen layer: every control of the game's screens is made through these,
// so the look (colours, sizes, pictures) lives in one place. Positions are layout units from the
// parent's centre on the 750 x 1334 canvas.
namespace look {
constexpr engine::Color kPanelShade(0.04f, 0.06f, 0.12f, 0.72f);
constexpr engine::Color kCard(0.10f, 0.13f, 0.22f, 1);  // opaque: nothing under a dialog shows through it
constexpr engine::Color kPrimary(0.98f, 0.62f, 0.12f, 1);
constexpr engine::Color kSecondary(0.22f, 0.52f, 0.92f, 1);
constexpr engine::Color kDanger(0.86f, 0.22f, 0.20f, 1);
constexpr engine::Color kMuted(0.36f, 0.40f, 0.50f, 1);
constexpr engine::Color kText(1, 1, 1, 1);
constexpr engine::Color kGold(1.0f, 0.84f, 0.22f, 1);
constexpr engine::Color kSliderTrack(0.25f, 0.27f, 0.32f, 1);
constexpr engine::Color kSliderFill(0.98f, 0.76f, 0.18f, 1);
constexpr engine::Color kToggleBox(0.9f, 0.9f, 0.92f, 1);
constexpr engine::Color kToggleMark(0.15f, 0.65f, 0.3f, 1);
constexpr engine::Color kSelected(1.0f, 0.86f, 0.25f, 1);      // the ring round a chosen option
constexpr engine::Color kChoicePlate(0.08f, 0.10f, 0.18f, 0.9f);  // under an option's faded button
constexpr engine::Color kChoiceRim(0.85f, 0.88f, 0.95f, 0.85f);   // an option's rim and open ring
constexpr engine::Color kTextEdge(0.04f, 0.05f, 0.12f, 0.9f);  // outlines and shadows of texts
constexpr float kButtonRadius = 30;
constexpr float kCardRadius = 44;
constexpr float kTitleSize = 72;
constexpr float kButtonTextSize = 44;
constexpr float kBodySize = 36;
// The run's HUD on a landscape screen, where the canvas keeps the portrait height: this much
// larger, so that its labels read in a window 450 pixels high.
constexpr float kLandscapeHud = 1.5f;
}  // namespace look

struct Label {
    Label(const char* english, const char* chinese = "") : en(english), cn(chinese) {}
    std::string en;
    std::string cn;  // empty: the same text on a Chinese device
};

// Re-anchors a control placed from the centre of a full-canvas parent to a point of that parent,
// as fractions of it ((0, 1) is the top-left corner, (0.5, 1) the middle of the top edge), keeping its
// place on the 750 x 1334 reference canvas: on other screen shapes it keeps its distance from that
// edge or corner. Corner controls and the HUD's top row are pinned so; the rest stays centred.
void Pin(engine::GameObject* control, engine::Vec2 anchor);

// A group of controls kept at one point of a full-canvas parent (a corner, the middle of an edge,
// as for Pin): a frame of the reference canvas's size whose pivot sits on that point, so that what
// it holds, placed from its centre as on the reference canvas, keeps its distance from that point,
// and grows from it by `landscapeScale` on a landscape screen.
engine::GameObject* CornerGroup(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                                engine::Vec2 anchor, float landscapeScale);

// An empty rectangle of `size` at `pos`.
engine::GameObject* Rect(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                         engine::Vec2 size);
// A full-size panel under `parent` with a display group, hidden unless `shown`.
engine::GameObject* Panel(engine::Scene& scene, const std::string& name, engine::GameObject* parent, bool shown);
// An empty full-size rectangle (a container that other areas fill).
engine::GameObject* Container(engine::Scene& scene, const std::string& name, engine::GameObject* parent);
// A screen-wide shade under a panel's controls, whatever the window's shape.
engine::GameObject* Shade(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Color color);
// A rounded card with corners of `radius` layout units at any size.
engine::GameObject* Card(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                         engine::Vec2 size, engine::Color color, float radius = look::kCardRadius);
// Makes `image` a rounded rectangle (or, as an outline, its rim only) that keeps corners of
// `radius` layout units at any size.
void Round(engine::ui::Image& image, float radius, bool outline = false);
// Gives a text a dark outline, or a shadow, so it reads over the scene.
engine::ui::Text* Outlined(engine::ui::Text* text, float width = 3);
engine::ui::Text* Shadowed(engine::ui::Text* text, float distance = 4);
// A rectangle with an image: a plain colour, or the picture tinted by `color`.
engine::GameObject* Box(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                        engine::Vec2 size, engine::Color color, engine::PicturePtr picture = nullptr);
// The same, giving its image, for callers that set fills or hit testing.
engine::ui::Image* ImageBox(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                            engine::Vec2 size, engine::Color color, engine::PicturePtr picture = nullptr);
// A text; with a Chinese variant it carries a CnTransfer at the same size.
engine::ui::Text* Text(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                       engine::Vec2 size, const Label& label, float fontSize, engine::Color color = look::kText);
// A pressable box with a centred caption that grows while pressed; `onClick` runs on release.
engine::ui::Button* Button(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                           engine::Vec2 size, engine::Color color, const Label& caption,
                           std::function<void()> onClick, float fontSize = look::kButtonTextSize);
// The same with a centred icon (a white picture drawn in `iconColor`) for its caption.
engine::ui::Button* IconButton(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                               engine::Vec2 size, engine::Color color, engine::PicturePtr icon, float iconSize,
                               std::function<void()> onClick, engine::Color iconColor = look::kText);
// A horizontal slider: a track with a coloured fill and a handle; the value is set without
// notifying.
engine::ui::Slider* Slider(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                           engine::Vec2 size, float min, float max, float value);
// A rounded check box whose tick shows while it is on, the box turning green with it; set
// without notifying.
engine::ui::Toggle* Toggle(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                           float size, bool on);

// A ring round a choice and a tick in its corner, shown while `chosen` says so.
void SelectedMark(engine::Scene& scene, engine::GameObject* choice, engine::Vec2 size, std::function<bool()> chosen);

// One of a set of choices (the steering styles) with a display group whose alpha marks the one
// chosen: the button sits on a plate with a light rim and the caption lies over both, outside the
// group, so a faded option still reads as one to press, with an empty ring in its corner where the
// chosen one has its tick (SelectedMark).
engine::ui::Button* Choice(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Vec2 pos,
                           engine::Vec2 size, engine::Color color, const Label& caption, std::function<void()> onClick,
                           float fontSize, std::function<bool()> chosen);

// Pictures drawn in code.
engine::PicturePtr RoundedRect(int width, int height, int radius);  // white, soft edge
// The rim of a rounded rectangle, `width` pixels wide, white with soft edges.
engine::PicturePtr RoundedOutline(int size, int radius, float width);
engine::PicturePtr Ring(int size, float innerFraction);             // white ring
// Clear over the middle, shading softly to `edge` towards the rim; `from` is where the shading
// starts, as a fraction of the half-size (past 1 only the corners are shaded).
engine::PicturePtr Vignette(int size, engine::Color edge, float from = 0.95f);

}  // namespace game::screens
