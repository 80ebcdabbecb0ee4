#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

// An RGBA picture (8 bits a channel, rows top to bottom), made in code or loaded from a PNG.
// Shared by screen images, materials and sky boxes; the renderer uploads it on first use and
// again whenever `version` changes.
struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4
    int version = 0;

    Picture() = default;
    Picture(std::string n, int w, int h, Color fill = Color::White());
    Color GetPixel(int x, int y) const;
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
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace engine
