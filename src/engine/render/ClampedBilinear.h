#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace engine {

// Reads a grid of texels (bytes, `channels` a texel, rows in memory from the top) as a linear
// filter clamped at the edges reads a texture: the CPU's copy of what the screen layer's sampler
// gives, for the pictures baked or summed up ahead of drawing. `rowsUp`: the coordinate y counts
// up from the last row in memory, as a texture's v does for a picture stored top row first.
class ClampedBilinear {
public:
    ClampedBilinear(const std::uint8_t* texels, int width, int height, int channels, bool rowsUp)
        : texels_(texels), width_(width), height_(height), channels_(channels), rowsUp_(rowsUp) {}

    // Channel values at (x, y) in texels, where texel i's centre is at i, each texel's value
    // divided by `unit` first (255 for values from 0 to 1, 1 for bytes).
    void Sample(float x, float y, float unit, float* out) const {
        const float fx = std::floor(x), fy = std::floor(y);
        const float tx = x - fx, ty = y - fy;
        const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        const std::uint8_t *a = At(x0, y0), *b = At(x0 + 1, y0), *c = At(x0, y0 + 1), *d = At(x0 + 1, y0 + 1);
        for (int ch = 0; ch < channels_; ++ch) {
            const float va = a[ch] / unit, vb = b[ch] / unit, vc = c[ch] / unit, vd = d[ch] / unit;
            const float low = va + (vb - va) * tx, high = vc + (vd - vc) * tx;
            out[ch] = low + (high - low) * ty;
        }
    }

private:
    const std::uint8_t* At(int x, int y) const {
        x = x < 0 ? 0 : x >= width_ ? width_ - 1 : x;
        y = y < 0 ? 0 : y >= height_ ? height_ - 1 : y;
        const int row = rowsUp_ ? height_ - 1 - y : y;
        return &texels_[(static_cast<std::size_t>(row) * width_ + x) * channels_];
    }

    const std::uint8_t* texels_;
    int width_, height_, channels_;
    bool rowsUp_;
};

}  // namespace engine
