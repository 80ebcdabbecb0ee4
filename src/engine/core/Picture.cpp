#include "engine/core/Picture.h"

#include <algorithm>
#include <cstring>

namespace engine {

Picture::Picture(std::string n, int w, int h, Color fill) : name(std::move(n)), width(w), height(h) {
    const std::uint8_t texel[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    const std::size_t count = static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0));
    rgba.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) std::memcpy(&rgba[i * 4], texel, 4);
}

Color Picture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
