#pragma once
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

namespace game::widgets {

// Small builders of screen controls for the progression content. Positions and sizes are layout
// units of the 750 x 1334 canvas; anchors are the parent's centre unless stated.
engine::GameObject* Rect(engine::Scene& scene, engine::GameObject* parent, std::string name, engine::Vec2 pos,
                         engine::Vec2 size);
engine::ui::Image* Box(engine::Scene& scene, engine::GameObject* parent, std::string name, engine::Vec2 pos,
                       engine::Vec2 size, engine::Color color, engine::PicturePtr picture = nullptr);
// Gives a text its Chinese variant (shown on Chinese devices at the text's own size).
void Chinese(engine::ui::Text* text, std::string cn);
// The same for the caption of a TextButton.
void Chinese(engine::ui::Button* button, std::string cn);

engine::ui::Text* Label(engine::Scene& scene, engine::GameObject* parent, std::string name, engine::Vec2 pos,
                        engine::Vec2 size, std::string text, float fontSize, engine::Color color = engine::Color::White());
engine::ui::Button* TextButton(engine::Scene& scene, engine::GameObject* parent, std::string name, engine::Vec2 pos,
                               engine::Vec2 size, engine::Color color, std::string text, float fontSize);
// A horizontal slider with a coloured fill and a handle; value set without notifying.
engine::ui::Slider* MakeSlider(engine::Scene& scene, engine::GameObject* parent, std::string name, engine::Vec2 pos,
                               engine::Vec2 size, float min, float max, float value);
engine::ui::Toggle* MakeToggle(engine::Scene& scene, engine::GameObject* parent, std::string name, engine::Vec2 pos,
                               float size, bool on);

// Pictures drawn in code.
engine::PicturePtr CoinPicture(int size);
engine::PicturePtr CheckMarkPicture(int size);
engine::PicturePtr SpeakerPicture(int size, engine::Color color, bool crossed);

}  // namespace game::widgets
