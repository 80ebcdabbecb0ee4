#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

// An RGBA picture (8 bits a channel, rows top to bottom), made in code or loaded from a PNG.
// Shared by screen images, materials and sky boxes; the renderer uploads it on first use and
// again whenever `version` changes.
//
// A picture made in code may be painted when it is first read rather than when it is made: a
// headless run never draws, so it never pays for its pictures, and a window paints only those
// it shows. Its size is known from the start. Whatever reads `rgba` calls Paint() first.
struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    mutable std::vector<std::uint8_t> rgba;  // width * height * 4; mutable so that reading can paint
    int version = 0;
    // Soft: it shades gently, with no detail finer than a sixteenth of its size (a vignette, a
    // glow), so its colours at a coarse grid of points, blended between them, stand for it.
    bool soft = false;

    Picture() = default;
    Picture(std::string n, int w, int h, Color fill = Color::White());
    // Filled with `fill`, then given to `paint`, on the first Paint().
    static std::shared_ptr<Picture> Painted(std::string name, int w, int h, Color fill, std::function<void(Picture&)> paint);
    void Paint() const;
    bool painted() const { return !painter_; }
    Color GetPixel(int x, int y) const;  // paints first
    // Inline: pictures made in code are filled a pixel at a time at every start.
    void SetPixel(int x, int y, Color c) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
        p[0] = ToByte(c.r);
        p[1] = ToByte(c.g);
        p[2] = ToByte(c.b);
        p[3] = ToByte(c.a);
    }
    void Touch() { ++version; }

    static std::uint8_t ToByte(float v) {
        return static_cast<std::uint8_t>((v < 0 ? 0.0f : v > 1 ? 1.0f : v) * 255.0f + 0.5f);
    }

private:
    void Fill(Color fill) const;
    mutable std::function<void(Picture&)> painter_;
    Color fill_;
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace engine
