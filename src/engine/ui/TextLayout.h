#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Text;

// One line of a text as it is drawn: screen pixels, origin bottom-left; `top` is the y of the
// line's upper edge, `size` its measured width and height.
struct TextLine {
    std::string_view text;
    float left = 0, top = 0;
    Vec2 size{0, 0};
};

// Screen pixels per layout unit of a text's font at this layout: the canvas's scale times the
// scale of the control and its parents, so a text grows with a control that is scaled.
float TextPixelsPerUnit(const Affine2& toCanvas, float canvasScale);

// Measures a line at a font size in pixels, wrapping it at `wrapWidth` pixels (0: no wrap).
using MeasureText = std::function<Vec2(std::string_view line, float fontSize, float wrapWidth)>;

// Where a text's lines go in its rectangle (screen pixels): the text is broken into lines by
// BreakLines at the rectangle's width, each line placed by the text's alignment and the block
// of lines aligned as a whole. `scale` is the font's pixels per layout unit (TextPixelsPerUnit).
// The renderer draws by this, and the snapshots check texts against their boxes by it.
std::vector<TextLine> LayOutText(const Text& text, const Rect& box, float scale, const MeasureText& measure);
// The rectangle the lines cover.
Rect LinesBounds(const std::vector<TextLine>& lines);

// One line of a broken text: its bytes, its width, and where it starts from the left edge.
struct LineBreak {
    std::string_view text;
    float x = 0;
    float width = 0;
};
using MeasureWidth = std::function<float(std::string_view)>;  // a run of text's width, unwrapped

// Breaks a text into lines for a rectangle `width` wide, each placed by `column` (0 left, 0.5
// centred, 1 right). Lines break at '\n', and where a paragraph is wider than the rectangle, at
// spaces and between Chinese characters (never before a closing mark such as "，" or after an
// opening one). A paragraph that needs several lines gets lines of even length rather than full
// ones and a short last one, and its last line is never a lone word when one more fits there.
std::vector<LineBreak> BreakLines(std::string_view text, float width, float column, const MeasureWidth& measure);

}  // namespace engine::ui
