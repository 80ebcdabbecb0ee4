/*
 * Works out which parts of a picture are see-through and the colours at its cell corners, and
 * keeps both per picture. Clear and CornerColours paint the picture first, then take its cache
 * entry, which comes back blank once the picture's version has changed, and fill in just the half
 * asked for. The two Find functions do the pixel work and keep nothing.
 */
#include "engine/render/PictureFacts.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ClampedBilinear.h"

namespace engine {

// The sides are tested before the cast, which would turn a negative width into a huge count.
bool PictureFacts::HasPixels(const Picture& picture) {
    return picture.width > 0 && picture.height > 0 &&
           picture.rgba.size() >= static_cast<std::size_t>(picture.width) * picture.height * 4;
}

const PictureFacts::ClearParts* PictureFacts::Clear(const PicturePtr& picture) {
    if (!picture) return nullptr;
    picture->Paint();
    if (!HasPixels(*picture)) return nullptr;
    Known& k = cache_.Get(picture);
    if (!k.clearKnown) {
        k.clear = FindClearParts(*picture);
        k.clearKnown = true;
    }
    return &k.clear;
}

const std::vector<Color>& PictureFacts::CornerColours(const PicturePtr& picture) {
    // Static because the caller gets a reference, which must outlive the call.
    static const std::vector<Color> kNone((kCells + 1) * (kCells + 1), Color::Clear());
    if (!picture) return kNone;
    picture->Paint();
    Known& k = cache_.Get(picture);
    if (!k.coloursKnown) {
        k.colours = FindCornerColours(*picture);
        k.coloursKnown = true;
    }
    return k.colours;
}

PictureFacts::ClearParts PictureFacts::FindClearParts(const Picture& picture) {
    ClearParts e;
    e.cells.assign(kCells * kCells, false);
    if (!HasPixels(picture)) return e;
    const int w = picture.width, h = picture.height;
    auto alpha = [&](int x, int row) { return picture.rgba[(static_cast<std::size_t>(row) * w + x) * 4 + 3]; };
    // The starting values are inverted, so a picture with nothing showing ends with inner above
    // outer: 1.9375 and 0.0625 at 64 x 64.
    float nearest = 2, farthest = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (alpha(x, y) == 0) continue;
            const float r = std::hypot((x + 0.5f) * 2 / w - 1, (y + 0.5f) * 2 / h - 1);
            nearest = std::min(nearest, r);
            farthest = std::max(farthest, r);
        }
    // Two texels of margin: the one the filter reaches into, and one for the texel's own size.
    const float margin = 4.0f / static_cast<float>(std::min(w, h));
    e.inner = std::max(nearest - margin, 0.0f);
    e.outer = farthest + margin;
    for (int cy = 0; cy < kCells; ++cy)
        for (int cx = 0; cx < kCells; ++cx) {
            // Every texel the linear filter may read for the cell's pixels, one more each way.
            const int x0 = std::max(cx * w / kCells - 2, 0), x1 = std::min((cx + 1) * w / kCells + 1, w - 1);
            // With h = 8 * kCells, cell 1 owns texel rows 8 to 15 and checks 6 to 17.
            const int t0 = std::max(cy * h / kCells - 2, 0), t1 = std::min((cy + 1) * h / kCells + 1, h - 1);
            bool clear = true;
            for (int t = t0; t <= t1 && clear; ++t)
                for (int x = x0; x <= x1 && clear; ++x) clear = alpha(x, h - 1 - t) == 0;  // v runs up, rows down
            e.cells[cy * kCells + cx] = clear;
            e.clearCount += clear ? 1 : 0;
            // A run starts at a shown cell with a clear one, or the row's start, to its left:
            // clear, shown, shown, clear, shown makes 2.
            if (!clear && (cx == 0 || e.cells[cy * kCells + cx - 1])) ++e.runs;
        }
    return e;
}

std::vector<Color> PictureFacts::FindCornerColours(const Picture& picture) {
    std::vector<Color> colours((kCells + 1) * (kCells + 1), Color::Clear());
    if (!HasPixels(picture)) return colours;
    const int w = picture.width, h = picture.height;
    const ClampedBilinear filter(picture.rgba.data(), w, h, 4, true);
    for (int cy = 0; cy <= kCells; ++cy)
        for (int cx = 0; cx <= kCells; ++cx) {
            float c[4];
            // Texel centres sit at half steps, hence the 0.5: corner 0 samples at -0.5.
            filter.Sample(static_cast<float>(cx) * w / kCells - 0.5f, static_cast<float>(cy) * h / kCells - 0.5f, 255, c);
            colours[cy * (kCells + 1) + cx] = Color(c[0], c[1], c[2], c[3]);
        }
    return colours;
}

}  // namespace engine
