/*
 * Turns a text into placed lines in screen pixels. LayOutText sets the font size and calls
 * BreakLines, which splits at newlines and passes each piece to Paragraph; that cuts it into
 * unbreakable tokens, fills lines with Greedy and evens them out. Widths come from the caller's
 * measuring function. The resulting lines are views into the text's own string, so they must not
 * outlive it or a change to it.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// A run of text that is never broken inside, and whether a space stands before it.
struct Token {
    // Byte offsets into the paragraph, with `end` one past the last byte.
    std::size_t begin = 0, end = 0;
    bool spaceBefore = false;
    float width = 0;
};

// Decodes the code point at `at`, moving `at` past it; a broken sequence reads as one byte.
char32_t Next(std::string_view s, std::size_t& at) {
    const auto b = static_cast<unsigned char>(s[at]);
    const std::size_t extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    // A sequence cut off by the end of the string counts as broken, which also keeps the reads
    // below in bounds. The caller ensures that `at` is inside the string.
    bool whole = at + extra < s.size();
    for (std::size_t i = 1; whole && i <= extra; ++i) whole = (static_cast<unsigned char>(s[at + i]) & 0xC0) == 0x80;
    if (extra == 0 || !whole) {
        ++at;
        return b;
    }
    // The mask keeps the lead byte's payload: for EF BC 8C, `extra` is 2 and 0xF remains, and six
    // bits from each following byte make 0xFF0C.
    char32_t c = b & (0x3F >> extra);
    for (std::size_t i = 1; i <= extra; ++i) c = (c << 6) | (static_cast<unsigned char>(s[at + i]) & 0x3F);
    at += extra + 1;
    return c;
}

// Chinese characters, their punctuation and full-width forms: a line may break beside them.
bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Marks that close what stands before them and must not begin a line.
bool ClosesBefore(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。！？：；、）》」』】〉…—,.!?:;)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Marks that open what follows them and must not end a line.
bool OpensAfter(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（《「『【〈([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

std::vector<Token> Tokens(std::string_view p, const MeasureWidth& measure) {
    std::vector<Token> tokens;
    bool space = false;
    char32_t previous = 0;
    for (std::size_t at = 0; at < p.size();) {
        const std::size_t start = at;
        const char32_t c = Next(p, at);
        if (c == ' ' || c == '\t') {
            space = true;
            previous = 0;
            continue;
        }
        // A character extends the last token unless a space or a permitted break lies between
        // them. "你好，ok" becomes "你", "好，" and "ok": the comma may not begin a line, but a break
        // after it is fine.
        const bool joins = !tokens.empty() && !space && previous != 0 &&
                           !((IsWide(previous) || IsWide(c)) && !ClosesBefore(c) && !OpensAfter(previous));
        if (joins)
            tokens.back().end = at;
        else
            tokens.push_back({start, at, space && !tokens.empty(), 0});
        space = false;
        previous = c;
    }
    // Measured once the tokens are complete, as a run's width need not be the sum of its
    // characters' widths.
    for (Token& t : tokens) t.width = measure(p.substr(t.begin, t.end - t.begin));
    return tokens;
}

// The first token of each line when lines are filled in turn up to `width`.
std::vector<std::size_t> Greedy(const std::vector<Token>& tokens, float space, float width) {
    std::vector<std::size_t> starts{0};
    float line = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // The space before a line's first token is not counted. With widths 40, 30 and 50, a space
        // of 10 and a limit of 80, the first two fill the line exactly and the third starts
        // another. A token wider than the limit gets a line to itself.
        const float add = tokens[i].width + (tokens[i].spaceBefore && i != starts.back() ? space : 0);
        if (i != starts.back() && line + add > width) {
            starts.push_back(i);
            line = tokens[i].width;
        } else {
            line += add;
        }
    }
    return starts;
}

// Follows the same space rule as Greedy; `to` is exclusive.
float RunWidth(const std::vector<Token>& tokens, float space, std::size_t from, std::size_t to) {
    float w = 0;
    for (std::size_t i = from; i < to; ++i) w += tokens[i].width + (tokens[i].spaceBefore && i != from ? space : 0);
    return w;
}

void Paragraph(std::string_view p, float width, float column, const MeasureWidth& measure,
               std::vector<LineBreak>& out) {
    auto place = [&](std::string_view line, float w) { out.push_back({line, (width - w) * column, w}); };
    const float whole = p.empty() ? 0 : measure(p);
    // An empty paragraph still places one line of zero width, so blank lines take up height. A
    // width of zero or less turns breaking off.
    if (whole <= width || width <= 0) {
        place(p, whole);
        return;
    }
    const std::vector<Token> tokens = Tokens(p, measure);
    if (tokens.size() < 2) {
        place(p, whole);
        return;
    }
    const float space = measure(" ");
    std::vector<std::size_t> starts = Greedy(tokens, space, width);
    // The narrowest width that still needs no more lines: the same lines, evenly filled.
    float lo = 0, hi = width;
    // Going below the widest token would only make it overflow, so the search starts there.
    for (const Token& t : tokens) lo = std::max(lo, t.width);
    if (starts.size() > 1 && lo < hi) {
        // `hi` always keeps the line count and `lo` closes in from below. Six tokens of 10 without
        // spaces in a width of 50 first break as 5 and 1; the search nears 30, giving 3 and 3.
        for (int i = 0; i < 16; ++i) {
            const float mid = (lo + hi) * 0.5f;
            (Greedy(tokens, space, mid).size() <= starts.size() ? hi : lo) = mid;
        }
        starts = Greedy(tokens, space, hi);
    }
    // A lone last word takes one more from the line above while that fits and leaves two there.
    if (starts.size() > 1 && tokens.size() - starts.back() == 1) {
        // Lines of four words and one become three and two. The fit is tested against the full
        // width, so the last line may exceed the evened one.
        const std::size_t above = starts[starts.size() - 2];
        if (starts.back() - above >= 3 && RunWidth(tokens, space, starts.back() - 1, tokens.size()) <= width)
            --starts.back();
    }
    // The token count closes the last line for the loop below. It must be added after the
    // adjustment above, which reads starts.back() as a line's start.
    starts.push_back(tokens.size());
    for (std::size_t l = 0; l + 1 < starts.size(); ++l) {
        const Token& first = tokens[starts[l]];
        const Token& last = tokens[starts[l + 1] - 1];
        place(p.substr(first.begin, last.end - first.begin), RunWidth(tokens, space, starts[l], starts[l + 1]));
    }
}

}  // namespace

std::vector<LineBreak> BreakLines(std::string_view text, float width, float column, const MeasureWidth& measure) {
    std::vector<LineBreak> lines;
    // The `<=` gives an empty text one line and "a\n" two, the second empty. Without a further
    // newline `end` is the text's size, and the next start ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        Paragraph(text.substr(start, end - start), width, column, measure, lines);
        start = end + 1;
    }
    return lines;
}

float TextPixelsPerUnit(const Affine2& toCanvas, float canvasScale) {
    // The length of the y axis ignores rotation and sideways scaling: canvas scale 2 and a control
    // scaled by 1.5 give 3.
    return canvasScale * glm::length(toCanvas.yAxis);
}

std::vector<TextLine> LayOutText(const Text& text, const Rect& box, float scale, const MeasureText& measure) {
    const float size = text.fontSize * scale;
    const int a = static_cast<int>(text.alignment);
    // Relies on the enumerators standing in rows of three: MiddleRight is 5, so its column is 1
    // and its row 0.5.
    const float column = static_cast<float>(a % 3) * 0.5f, row = static_cast<float>(a / 3) * 0.5f;  // 0, 0.5, 1
    const float lineHeight = measure(" ", size, 0).y;
    const std::vector<LineBreak> broken =
        BreakLines(text.text, box.width, column, [&](std::string_view s) { return measure(s, size, 0).x; });
    std::vector<TextLine> lines;
    lines.reserve(broken.size());
    // Two lines of 20 in a box 100 high at y 0, middle-aligned, leave 60 over, so the first top is
    // at 70 and the block ends at 30.
    float top = box.y + box.height - (box.height - lineHeight * static_cast<float>(broken.size())) * row;
    for (const LineBreak& b : broken) {
        lines.push_back({b.text, box.x + b.x, top, {b.width, lineHeight}});
        top -= lineHeight;
    }
    return lines;
}

Rect LinesBounds(const std::vector<TextLine>& lines) {
    if (lines.empty()) return {};
    Vec2 lo(lines[0].left, lines[0].top - lines[0].size.y), hi(lines[0].left + lines[0].size.x, lines[0].top);
    for (const TextLine& l : lines) {
        lo = glm::min(lo, Vec2(l.left, l.top - l.size.y));
        hi = glm::max(hi, Vec2(l.left + l.size.x, l.top));
    }
    return Rect::FromMinMax(lo, hi);
}

}  // namespace engine::ui
