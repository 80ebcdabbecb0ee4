#pragma once

namespace engine {

// What drawing costs a software rasteriser, in the units its shortcuts are weighed in: one pixel
// of a screen image read from its texture and blended. Every shortcut that trades triangles,
// bakes or texture reads for pixels is priced from these.
struct DrawingCosts {
    // A small triangle costs about as much as a hundred textured blended pixels (its set-up and
    // the part-covered pixel blocks along its edges).
    static constexpr float kPixelsPerTriangle = 100;
    // A blended pixel of colour interpolated between the corners, with no texture read.
    static constexpr float kShadedPixel = 0.5f;
    // A picture's clear parts and its coarse colours are known for a grid of kCells x kCells cells.
    static constexpr int kCells = 16;
    // Bakes made in one frame, of each kind: a large glyph's outline takes a tenth of a
    // millisecond or so, a button's slices about as much.
    static constexpr int kBakesPerFrame = 4;
    // A sliced image larger than this costs more to keep baked than its slices cost to draw.
    static constexpr int kMostBakedPixels = 160 * 160;
};

}  // namespace engine
