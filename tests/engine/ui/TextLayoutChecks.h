#pragma once
// Checks of laid-out texts shared by the layout's own tests and those of the game's texts.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextLayout.h"

namespace engine::ui::test {

// A font's widths near enough to the game's: a Latin character half the size, a Chinese one the
// whole size.
inline MeasureWidth FontOf(float size) {
    return [size](std::string_view s) {
        float w = 0;
        for (unsigned char c : s)
            if (c < 0x80)
                w += size * 0.5f;
            else if (c >= 0xE0)
                w += size;
        return w;
    };
}

inline std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> out;
    std::string word;
    for (char c : s) {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) out.push_back(word);
    return out;
}

inline std::string Joined(const std::vector<LineBreak>& lines, const char* between) {
    std::string s;
    for (const LineBreak& l : lines) s += (s.empty() ? "" : between) + std::string(l.text);
    return s;
}

// What every laid-out paragraph must show: each line inside the box and centred in it, every word
// kept in order, and no lone last word where one more from the line above would fit beside it.
inline void ExpectCleanlyWrapped(std::string_view text, float width, const MeasureWidth& measure) {
    const std::vector<LineBreak> lines = BreakLines(text, width, 0.5f, measure);
    SCOPED_TRACE(std::string(text) + " at " + std::to_string(width));
    std::string all = Joined(lines, ""), want(text);
    std::erase(all, ' ');
    std::erase(want, ' ');
    EXPECT_EQ(all, want);
    for (const LineBreak& l : lines) {
        EXPECT_LE(l.width, width + 0.01f) << l.text;
        EXPECT_NEAR(l.x, width - (l.x + l.width), 0.01f) << l.text;
        EXPECT_NEAR(l.width, measure(l.text), 0.01f) << l.text;
        EXPECT_NE(l.text.front(), ' ');
        EXPECT_NE(l.text.back(), ' ');
    }
    // Without spaces (Chinese) a line holds a character with any mark it carries: never one alone.
    if (lines.size() >= 2 && text.find(' ') == std::string_view::npos) {
        EXPECT_GT(lines.back().text.size(), 3u) << "lone last character: " << lines.back().text;
    }
    const std::vector<std::string> words = Words(text);
    if (lines.size() >= 2 && text.find('\n') == std::string_view::npos && words.size() >= 3 && text.find(' ') != std::string_view::npos) {
        const std::vector<std::string> last = Words(lines.back().text), above = Words(lines[lines.size() - 2].text);
        if (last.size() == 1 && above.size() >= 3) {
            EXPECT_GT(measure(above.back() + " " + last[0]), width) << "lone last word: " << last[0];
        }
    }
}

}  // namespace engine::ui::test
