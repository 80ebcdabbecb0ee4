#pragma once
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
    void SetPixel(int x, int y, Color c);
    void Touch() { ++version; }
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace engine
