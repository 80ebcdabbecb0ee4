#include "engine/gl/SliceBakes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool SameSlices(const std::vector<SliceBakes::Slice>& a, const std::vector<SliceBakes::Slice>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const SliceBakes::Slice& p, const SliceBakes::Slice& q) {
        return p.min == q.min && p.max == q.max && p.uvMin == q.uvMin && p.uvMax == q.uvMax;
    });
}

}  // namespace

void SliceBakes::BeginFrame() {
    ++frame_;
    bakesLastFrame_ = bakes_;
    bakes_ = 0;
    // A bake that the last frame did not ask for goes, and its texture with it at the cache's
    // next sweep: what a screen no longer shows holds no memory.
    std::erase_if(entries_, [this](const Entry& e) { return e.lastAsked + 1 < frame_ || e.source.expired(); });
}

const SliceBakes::Baked* SliceBakes::Get(const PicturePtr& picture, const std::vector<Slice>& slices) {
    if (!picture || slices.empty()) return nullptr;
    Vec2 lo = slices.front().min, hi = slices.front().max;
    for (const Slice& s : slices) {
        lo = glm::min(lo, s.min);
        hi = glm::max(hi, s.max);
    }
    const Vec2 origin(std::floor(lo.x), std::floor(lo.y));
    const int width = static_cast<int>(std::ceil(hi.x) - origin.x), height = static_cast<int>(std::ceil(hi.y) - origin.y);
    if (width <= 0 || height <= 0 || width * height > kMostPixels) return nullptr;

    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.source.lock() == picture && e.version == picture->version && SameSlices(e.slices, slices);
    });
    if (it == entries_.end()) {
        entries_.push_back({picture, picture->version, slices, frame_, {}});
        return nullptr;
    }
    const bool running = it->lastAsked + 1 >= frame_;
    it->lastAsked = frame_;
    if (it->baked.picture) return &it->baked;
    if (!running || bakes_ >= kBakesPerFrame) return nullptr;
    ++bakes_;
    picture->Paint();
    it->baked.picture = std::make_shared<Picture>(Bake(*picture, slices, origin, width, height));
    it->baked.min = origin;
    it->baked.max = origin + Vec2(static_cast<float>(width), static_cast<float>(height));
    return &it->baked;
}

Picture SliceBakes::Bake(const Picture& picture, const std::vector<Slice>& slices, Vec2 origin, int width, int height) {
    Picture out("SlicedBake", width, height, Color::Clear());
    const int w = picture.width, h = picture.height;
    if (w <= 0 || h <= 0 || picture.rgba.size() < static_cast<std::size_t>(w) * h * 4) return out;
    auto texel = [&](int x, int y) {  // y counted up from the bottom row, as the texture's v
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return &picture.rgba[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4];
    };
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const Vec2 centre = origin + Vec2(static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f);
            const Slice* s = nullptr;
            for (const Slice& k : slices)
                if (centre.x >= k.min.x && centre.x < k.max.x && centre.y >= k.min.y && centre.y < k.max.y) {
                    s = &k;
                    break;
                }
            if (!s) continue;
            const Vec2 f = (centre - s->min) / (s->max - s->min);
            const Vec2 uv = s->uvMin + (s->uvMax - s->uvMin) * f;
            const float tx = uv.x * static_cast<float>(w) - 0.5f, ty = uv.y * static_cast<float>(h) - 0.5f;
            const int x0 = static_cast<int>(std::floor(tx)), y0 = static_cast<int>(std::floor(ty));
            const float fx = tx - static_cast<float>(x0), fy = ty - static_cast<float>(y0);
            const std::uint8_t *a = texel(x0, y0), *b = texel(x0 + 1, y0), *c = texel(x0, y0 + 1), *d = texel(x0 + 1, y0 + 1);
            std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(j) * width + i) * 4];
            for (int ch = 0; ch < 4; ++ch) {
                const float low = a[ch] + (b[ch] - a[ch]) * fx, high = c[ch] + (d[ch] - c[ch]) * fx;
                o[ch] = static_cast<std::uint8_t>(std::clamp(low + (high - low) * fy, 0.0f, 255.0f) + 0.5f);
            }
        }
    return out;
}

}  // namespace engine
