#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Text;

// One line of a text as it is drawn: screen pixels, origin bottom-left; `top` is the y of the
// line's upper edge, `size` its measured width and height (wrapped lines included).
struct TextLine {
    std::string_view text;
    float left = 0, top = 0;
    Vec2 size{0, 0};
};

// Measures a line at a font size in pixels, wrapping it at `wrapWidth` pixels (0: no wrap).
using MeasureText = std::function<Vec2(std::string_view line, float fontSize, float wrapWidth)>;

// Where a text's lines go in its rectangle (screen pixels): each line of the text, split at
// '\n', is measured wrapped at the rectangle's width and placed by the text's alignment; the
// block of lines is aligned as a whole. `scale` is the canvas's pixels per layout unit. The
// renderer draws by this, and the snapshots check texts against their boxes by it.
std::vector<TextLine> LayOutText(const Text& text, const Rect& box, float scale, const MeasureText& measure);
// The rectangle the lines cover.
Rect LinesBounds(const std::vector<TextLine>& lines);

}  // namespace engine::ui
