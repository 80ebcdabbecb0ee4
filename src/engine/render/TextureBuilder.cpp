/*
 * Paints procedural pictures on the CPU. The patterns, the dot and the sky hand Picture::Painted a
 * lambda that holds its settings by value, so it depends on nothing of the caller's when it runs.
 * Number instead builds its picture at once and draws into it with DrawDigits. Sizes that serve as
 * divisors are raised to at least 1 or checked before the lambda is made.
 */
#include "engine/render/TextureBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/MathHelpers.h"

namespace engine {

namespace {

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// 3 x 5 glyphs, one row per string, '#' set.
constexpr const char* kDigitFont[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"}, {"###", "..#", "###", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", "..#", "..#"},
    {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"},
};
// The advance is the glyph's three columns plus one blank column between digits.
constexpr int kGlyphW = 3, kGlyphH = 5, kAdvance = 4;

// Works row by row, because the base colour depends on the elevation alone. Width and height must
// be positive, which SkyPanorama checks first.
void PaintSky(Picture& p, Color zenith, Color horizon, Color ground, float sunHeadingDegrees, Color sun) {
    const int width = p.width, height = p.height;
    // The heading part has length 1 and the height is 0.25, so the sun stands about 14 degrees up
    // (the arctangent of 0.25). Unit length makes the dot product below a cosine.
    Vec3 sunDir = math::Normalized(Vec3(std::sin(sunHeadingDegrees * math::kDeg2Rad), 0.25f,
                                        std::cos(sunHeadingDegrees * math::kDeg2Rad)));
    // The column directions are computed once, and the sun's glow only where it can show (below a
    // cosine of 0.9 it is under a thousandth).
    std::vector<float> sinHeading(static_cast<std::size_t>(width)), cosHeading(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        // Taken at pixel centres over a full turn: with a width of 4, column 0 looks along 45
        // degrees.
        float heading = ((x + 0.5f) / width) * 2.0f * math::kPi;
        sinHeading[static_cast<std::size_t>(x)] = std::sin(heading);
        cosHeading[static_cast<std::size_t>(x)] = std::cos(heading);
    }
    for (int y = 0; y < height; ++y) {
        float elevation = (0.5f - (y + 0.5f) / height) * math::kPi;  // +pi/2 at the top row
        // The power 0.6 brings the zenith colour in early: halfway up, its share is already about
        // 0.66. Below the horizon the ground colour is complete after a sixth of a radian, about
        // 9.5 degrees.
        Color base = elevation >= 0 ? Mix(horizon, zenith, std::pow(elevation / (math::kPi * 0.5f), 0.6f))
                                    : Mix(horizon, ground, std::min(1.0f, -elevation * 6.0f));
        const float ce = std::cos(elevation), se = std::sin(elevation);
        // A row is one colour but for the glow: fill it whole, then paint the glow over it.
        const std::uint8_t texel[4] = {Picture::ToByte(base.r), Picture::ToByte(base.g), Picture::ToByte(base.b),
                                       Picture::ToByte(base.a)};
        std::uint8_t* row = &p.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4];
        for (int x = 0; x < width; ++x) std::memcpy(row + static_cast<std::size_t>(x) * 4, texel, 4);
        // Ground rows get no glow, so the sun's spot is cut off at the horizon.
        if (elevation < 0) continue;
        for (int x = 0; x < width; ++x) {
            const auto i = static_cast<std::size_t>(x);
            // Cosine of the angle between this pixel's direction and the sun. The 64th power keeps
            // the glow tight: at 0.99, about 8 degrees off, the sun's share is roughly 0.53.
            float d = ce * sinHeading[i] * sunDir.x + se * sunDir.y + ce * cosHeading[i] * sunDir.z;
            if (d > 0.9f) p.SetPixel(x, y, Mix(base, sun, std::pow(d, 64.0f)));
        }
    }
}

}  // namespace

PicturePtr TextureBuilder::Stripes(int width, int height, int bandWidth, Color a, Color b, bool vertical) {
    // Keeps the division below from dividing by zero; it has to come before the lambda copies the
    // value.
    bandWidth = std::max(bandWidth, 1);
    return Picture::Painted("Stripes", width, height, Color::White(), [=](Picture& p) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) p.SetPixel(x, y, ((vertical ? x : y) / bandWidth) % 2 ? b : a);
    });
}

// The parity of column plus row picks the colour: with cells of 8, pixel (8, 0) gives 1 and is b,
// while (8, 8) gives 2 and is a.
PicturePtr TextureBuilder::Checker(int width, int height, int cell, Color a, Color b) {
    cell = std::max(cell, 1);
    return Picture::Painted("Checker", width, height, Color::White(), [=](Picture& p) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) p.SetPixel(x, y, (x / cell + y / cell) % 2 ? b : a);
    });
}

PicturePtr TextureBuilder::Gradient(int width, int height, Color from, Color to, bool horizontal) {
    // One less than the length, so the last pixel is exactly `to`: 5 rows give 0, 0.25, 0.5, 0.75
    // and 1. The minimum of 1 lets a single-pixel picture show `from`.
    const int steps = std::max((horizontal ? width : height) - 1, 1);
    return Picture::Painted("Gradient", width, height, Color::White(), [=](Picture& p) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                p.SetPixel(x, y, Mix(from, to, static_cast<float>(horizontal ? x : y) / steps));
    });
}

PicturePtr TextureBuilder::SoftDot(int size) {
    return Picture::Painted("SoftDot", size, size, Color::Clear(), [size](Picture& p) {
        const float r = size * 0.5f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
                // Corners lie beyond the rim, where d exceeds 1, and clamp to fully clear.
                float a = math::Clamp01(1.0f - d);
                // A smoothstep curve, level at both ends, so neither the middle nor the rim shows
                // an edge: 0.25 becomes about 0.16 and 0.5 stays 0.5.
                p.SetPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
            }
    });
}

PicturePtr TextureBuilder::SkyPanorama(int width, int height, Color zenith, Color horizon, Color ground,
                                       float sunHeadingDegrees, Color sun) {
    // PaintSky divides by both sizes and allocates by width, so an empty or negative size never
    // reaches it.
    if (width <= 0 || height <= 0) return std::make_shared<Picture>("Sky", width, height);
    return Picture::Painted("Sky", width, height, Color::White(), [=](Picture& p) {
        PaintSky(p, zenith, horizon, ground, sunHeadingDegrees, sun);
    });
}

int TextureBuilder::DigitsWidth(std::string_view digits, int scale) {
    if (digits.empty()) return 0;
    // The last digit has no blank column after it: three digits at scale 2 take (3 * 4 - 1) * 2 =
    // 22 pixels.
    return (static_cast<int>(digits.size()) * kAdvance - 1) * scale;
}

void TextureBuilder::DrawDigits(Picture& picture, std::string_view digits, int x, int y, int scale, Color color) {
    for (std::size_t i = 0; i < digits.size(); ++i) {
        char ch = digits[i];
        if (ch < '0' || ch > '9') continue;
        const auto& glyph = kDigitFont[ch - '0'];
        // Placed by index in the string, not by digits drawn, which is how a skipped character
        // keeps its space.
        int gx = x + static_cast<int>(i) * kAdvance * scale;
        for (int row = 0; row < kGlyphH; ++row)
            for (int col = 0; col < kGlyphW; ++col)
                if (glyph[row][col] == '#')
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            picture.SetPixel(gx + col * scale + dx, y + row * scale + dy, color);
    }
    picture.Touch();
}

PicturePtr TextureBuilder::Number(std::string_view digits, int scale, Color color, Color background) {
    scale = std::max(scale, 1);
    // "42" at scale 2 is 14 pixels wide plus 2 * 2 of margin, so 18 by 14.
    auto p = std::make_shared<Picture>(std::string(digits), DigitsWidth(digits, scale) + 2 * scale,
                                       (kGlyphH + 2) * scale, background);
    DrawDigits(*p, digits, scale, scale, scale, color);
    return p;
}

}  // namespace engine
