/*
 * Checks painted pictures pixel by pixel, without opening a window or a renderer. The tests for
 * patterns, digits and the sky each paint small pictures and sample them where one colour should
 * give way to another, so a shifted edge or swapped axis shows up.
 */
#include <gtest/gtest.h>

#include "engine/render/TextureBuilder.h"

namespace engine {
namespace {

const Color kA = Color::FromBytes(200, 10, 10);
const Color kB = Color::FromBytes(10, 10, 200);

TEST(TextureBuilder, PatternsPutColoursWhereExpected) {
    // Bands are 4 pixels wide: x 3 ends the first band, x 4 starts the second, and x 15 falls in
    // the fourth (15 / 4 = 3, odd), hence kB.
    PicturePtr stripes = TextureBuilder::Stripes(16, 4, 4, kA, kB);
    EXPECT_EQ(stripes->GetPixel(0, 0), kA);
    EXPECT_EQ(stripes->GetPixel(3, 3), kA);
    EXPECT_EQ(stripes->GetPixel(4, 0), kB);
    EXPECT_EQ(stripes->GetPixel(15, 2), kB);
    PicturePtr rows = TextureBuilder::Stripes(4, 16, 4, kA, kB, false);
    EXPECT_EQ(rows->GetPixel(3, 3), kA);
    EXPECT_EQ(rows->GetPixel(0, 4), kB);

    PicturePtr checks = TextureBuilder::Checker(8, 8, 4, kA, kB);
    EXPECT_EQ(checks->GetPixel(0, 0), kA);
    EXPECT_EQ(checks->GetPixel(5, 0), kB);
    EXPECT_EQ(checks->GetPixel(0, 5), kB);
    EXPECT_EQ(checks->GetPixel(7, 7), kA);

    // Eleven rows put row 5 at 5 / 10, exactly half way, while the first and last rows hold the
    // pure end colours.
    PicturePtr down = TextureBuilder::Gradient(2, 11, Color::Black(), Color::White());
    EXPECT_EQ(down->GetPixel(0, 0), Color::Black());
    EXPECT_EQ(down->GetPixel(1, 10), Color::White());
    EXPECT_NEAR(down->GetPixel(0, 5).r, 0.5f, 0.01f);
    PicturePtr across = TextureBuilder::Gradient(11, 2, Color::Black(), Color::White(), true);
    EXPECT_EQ(across->GetPixel(10, 0), Color::White());
}

TEST(TextureBuilder, DigitsAreDrawnWithTheirShapes) {
    const Color ink = Color::Black(), paper = Color::White();
    PicturePtr n = TextureBuilder::Number("10", 2, ink, paper);
    // Two glyphs of 3 font pixels with one between, plus one font pixel of margin each side.
    EXPECT_EQ(n->width, (2 * 4 - 1 + 2) * 2);
    EXPECT_EQ(n->height, 7 * 2);
    EXPECT_EQ(n->GetPixel(0, 0), paper);
    // "1": the middle column is set on every row; its top-left corner is not.
    for (int row = 0; row < 5; ++row) EXPECT_EQ(n->GetPixel(2 + 1 * 2, 2 + row * 2), ink) << row;
    EXPECT_EQ(n->GetPixel(2, 2), paper);
    // "0": a hollow middle.
    int zero = 2 + 4 * 2;
    // At scale 2 the second glyph starts at x 10: a margin of 2 plus 4 font pixels. Its hole is
    // column 1, row 2, which is pixel (12, 6).
    EXPECT_EQ(n->GetPixel(zero, 2), ink);
    EXPECT_EQ(n->GetPixel(zero + 2, 2 + 2 * 2), paper);
    EXPECT_EQ(n->GetPixel(zero + 4, 2 + 4 * 2), ink);

    Picture canvas("c", 8, 8, paper);
    int before = canvas.version;
    TextureBuilder::DrawDigits(canvas, "x", 0, 0, 1, ink);  // not a digit: nothing drawn
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(canvas.GetPixel(x, y), paper);
    // The version rises even though the text held no digit and no pixel changed.
    EXPECT_GT(canvas.version, before) << "drawing marks the picture for upload";
}

TEST(TextureBuilder, SkyPanoramaRunsFromZenithToGround) {
    const Color zenith(0, 0, 1), horizon(1, 1, 1), ground(0, 0.4f, 0);
    PicturePtr sky = TextureBuilder::SkyPanorama(64, 32, zenith, horizon, ground, 90, horizon);
    Color top = sky->GetPixel(10, 0), bottom = sky->GetPixel(10, 31);
    EXPECT_GT(top.b, top.r + 0.5f);
    EXPECT_GT(bottom.g, bottom.r);
    // The horizon has full blue and the ground none, so this fails if the horizon colour still
    // lingers in the last row.
    EXPECT_LT(bottom.b, 0.1f);
}

}  // namespace
}  // namespace engine
