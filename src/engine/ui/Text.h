#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// A UTF-8 label laid out in its rectangle. fontSize is in layout units (the renderer multiplies
// by the canvas scale). Texts do not catch the pointer unless raycastTarget is set, so a label
// never takes a press from the control under it.
class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string s) : Text() { text = std::move(s); }

    std::string text;
    float fontSize = 32;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = false;
    // Keeps a text readable over the moving scene: a dark copy offset down and right, or an
    // outline round every glyph, `effectDistance` layout units wide.
    enum class Effect { None, Shadow, Outline };
    Effect effect = Effect::None;
    Color effectColor = Color(0.05f, 0.05f, 0.1f, 0.9f);
    float effectDistance = 3;

    // An enabled text is in its UI system's list (UiSystem::texts).
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
