#include "engine/core/Picture.h"

#include <algorithm>
#include <cstring>

namespace engine {

Picture::Picture(std::string n, int w, int h, Color fill) : name(std::move(n)), width(w), height(h) { Fill(fill); }

std::shared_ptr<Picture> Picture::Painted(std::string name, int w, int h, Color fill, std::function<void(Picture&)> paint) {
    auto p = std::make_shared<Picture>();
    p->name = std::move(name);
    p->width = w;
    p->height = h;
    p->fill_ = fill;
    p->painter_ = std::move(paint);
    if (!p->painter_) p->Fill(fill);
    return p;
}

void Picture::Fill(Color fill) const {
    const std::uint8_t texel[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    const std::size_t count = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
    rgba.resize(count * 4);
    for (std::size_t i = 0; i < count; ++i) std::memcpy(&rgba[i * 4], texel, 4);
}

void Picture::Paint() const {
    if (!painter_) return;
    // Taken out first: a painter that reads its own picture must find it painted, not recurse.
    auto paint = std::move(painter_);
    painter_ = nullptr;
    Fill(fill_);
    // Only pictures made through Painted() have a painter, and those are never const objects.
    paint(const_cast<Picture&>(*this));
}

Color Picture::GetPixel(int x, int y) const {
    Paint();
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
