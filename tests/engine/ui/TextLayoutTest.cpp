#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <string_view>
#include <vector>

#include "TextLayoutChecks.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {
namespace {

using test::ExpectCleanlyWrapped;
using test::FontOf;
using test::Joined;


TEST(TextLayout, ATextThatFitsIsOneLinePlacedByItsColumn) {
    const auto font = FontOf(10);
    for (float column : {0.0f, 0.5f, 1.0f}) {
        const std::vector<LineBreak> lines = BreakLines("Start", 200, column, font);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, "Start");
        EXPECT_FLOAT_EQ(lines[0].x, (200 - 25) * column);
    }
    // Breaks of its own stay, each line placed on its own.
    const std::vector<LineBreak> two = BreakLines("ab\nabcd", 100, 0.5f, font);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_FLOAT_EQ(two[0].x, 45);
    EXPECT_FLOAT_EQ(two[1].x, 40);
    // A single word wider than the box is left whole rather than cut.
    EXPECT_EQ(BreakLines("Unbreakable", 30, 0.5f, font).size(), 1u);
}

// The block of lines sits in its rectangle by the text's alignment, at the canvas's scale.
TEST(TextLayout, TheBlockOfLinesIsPlacedInItsRectangle) {
    Text text("Touch anywhere and drag: the car heads that way");
    text.fontSize = 20;
    const MeasureText measure = [](std::string_view s, float size, float) {
        return Vec2(FontOf(size)(s), size * 1.25f);
    };
    const Rect box(100, 200, 300, 100);
    struct Case {
        TextAlignment alignment;
        float firstTop;  // the first line's upper edge
    };
    for (const Case& c : {Case{TextAlignment::UpperLeft, 300}, Case{TextAlignment::MiddleCenter, 250 + 25},
                          Case{TextAlignment::LowerRight, 200 + 50}}) {
        text.alignment = c.alignment;
        const std::vector<TextLine> lines = LayOutText(text, box, 1, measure);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_FLOAT_EQ(lines[0].top, c.firstTop);
        EXPECT_FLOAT_EQ(lines[1].top, c.firstTop - 25);
        const Rect bounds = LinesBounds(lines);
        EXPECT_GE(bounds.x, box.x);
        EXPECT_LE(bounds.x + bounds.width, box.x + box.width + 0.01f);
    }
    // Twice the scale: twice the font in pixels, so more lines in the same pixels.
    text.alignment = TextAlignment::MiddleCenter;
    EXPECT_GT(LayOutText(text, box, 2, measure).size(), 2u);
}

// The hint that used to leave "way" alone on its line, left-aligned under a full first line.
TEST(TextLayout, AWrappedParagraphIsEvenCentredAndLeavesNoLoneWord) {
    const auto font = FontOf(36);
    const std::string hint = "Touch anywhere and drag: the car heads that way";
    const std::vector<LineBreak> lines = BreakLines(hint, 650, 0.5f, font);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].text, "way");
    EXPECT_LT(std::abs(lines[0].width - lines[1].width), 36 * 0.5f * 8);
    for (float width : {200.0f, 320.0f, 450.0f, 650.0f, 800.0f})
        for (const char* text : {"Touch anywhere and drag: the car heads that way",
                                 "Hold the left or right half of the screen to turn", "LOG IN EVERY DAY FOR MORE COINS",
                                 "a b c d e f g", "Watch video: +25 coins"})
            ExpectCleanlyWrapped(text, width, font);
    // An unavoidable lone word: the line above has no word to spare.
    const std::vector<LineBreak> forced = BreakLines("Wide words", 45, 0.5f, FontOf(10));
    ASSERT_EQ(forced.size(), 2u);
    EXPECT_EQ(forced[1].text, "words");
}

// Chinese breaks between characters, never before a closing mark, and keeps more than one
// character on its last line.
TEST(TextLayout, ChineseBreaksBetweenCharactersButNotBeforePunctuation) {
    const auto font = FontOf(36);
    const std::string hint = "按住屏幕任意处拖动，车头跟着转";
    for (float width : {150.0f, 200.0f, 300.0f, 400.0f, 520.0f}) {
        SCOPED_TRACE(width);
        const std::vector<LineBreak> lines = BreakLines(hint, width, 0.5f, font);
        EXPECT_GE(lines.size(), 2u);
        EXPECT_EQ(Joined(lines, ""), hint);
        for (const LineBreak& l : lines) {
            EXPECT_LE(l.width, width + 0.01f);
            EXPECT_NEAR(l.x, (width - l.width) * 0.5f, 0.01f);
            EXPECT_NE(l.text.substr(0, 3), "，") << l.text;
        }
        EXPECT_GT(lines.back().text.size(), 3u) << lines.back().text;
    }
    // Mixed: the number stays whole; the breaks fall beside Chinese characters or at spaces.
    for (const LineBreak& l : BreakLines("总共存活 105 秒", 140, 0.5f, font)) {
        const std::string line(l.text);
        EXPECT_TRUE(line.find("105") != std::string::npos || line.find_first_of("0123456789") == std::string::npos) << line;
    }
}

}  // namespace
}  // namespace engine::ui
