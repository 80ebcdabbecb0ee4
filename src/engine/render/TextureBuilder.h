#pragma once
#include <string>
#include <string_view>

#include "engine/core/Picture.h"

namespace engine {

// Pictures drawn in code for materials, skies and screen images.
class TextureBuilder {
public:
    // Bands `bandWidth` pixels wide, alternating a and b; vertical bands change along x.
    static PicturePtr Stripes(int width, int height, int bandWidth, Color a, Color b, bool vertical = true);
    // Squares of `cell` pixels; the top-left square is a.
    static PicturePtr Checker(int width, int height, int cell, Color a, Color b);
    // From `from` at the top row to `to` at the bottom row (or left to right when horizontal).
    static PicturePtr Gradient(int width, int height, Color from, Color to, bool horizontal = false);
    // A round spot, opaque in the middle and fading to clear at the rim (particles).
    static PicturePtr SoftDot(int size);
    // An equirectangular sky panorama (x is the heading, the top row looks straight up):
    // zenith to horizon to ground, with a sun glow at `sunHeadingDegrees` (clockwise from +z).
    static PicturePtr SkyPanorama(int width, int height, Color zenith, Color horizon, Color ground,
                                  float sunHeadingDegrees, Color sun);

    // Digits drawn into a picture with a 3 x 5 block font: each font pixel is `scale` pixels.
    // Characters other than 0-9 are skipped and leave a gap.
    static void DrawDigits(Picture& picture, std::string_view digits, int x, int y, int scale, Color color);
    // A picture just large enough for `digits` with a margin of one font pixel.
    static PicturePtr Number(std::string_view digits, int scale, Color color, Color background = Color::Clear());
    static int DigitsWidth(std::string_view digits, int scale);  // pixels, without margins
};

}  // namespace engine
