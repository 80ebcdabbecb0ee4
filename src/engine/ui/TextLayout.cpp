#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Text.h"

namespace engine::ui {

std::vector<TextLine> LayOutText(const Text& text, const Rect& box, float scale, const MeasureText& measure) {
    std::vector<TextLine> lines;
    const float size = text.fontSize * scale;
    const int a = static_cast<int>(text.alignment);
    const float column = static_cast<float>(a % 3) * 0.5f, row = static_cast<float>(a / 3) * 0.5f;  // 0, 0.5, 1
    const std::string_view all = text.text;
    float blockHeight = 0;
    for (std::size_t start = 0; start <= all.size();) {
        const std::size_t end = std::min(all.find('\n', start), all.size());
        TextLine line;
        line.text = all.substr(start, end - start);
        line.size = measure(line.text.empty() ? std::string_view(" ") : line.text, size, box.width);
        blockHeight += line.size.y;
        lines.push_back(line);
        start = end + 1;
    }
    float top = box.y + box.height - (box.height - blockHeight) * row;
    for (TextLine& line : lines) {
        line.left = box.x + (box.width - line.size.x) * column;
        line.top = top;
        top -= line.size.y;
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
