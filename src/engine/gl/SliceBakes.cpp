/*
 * Flattens a picture drawn as several stretched slices into one picture with a texel per screen
 * pixel, and keeps it for later frames. Get looks for a matching entry first and asks policy_ for
 * permission to bake only on a miss; null means there is no bake to draw. BeginFrame drops entries
 * that policy_ says went unasked in the last frame. The pointer Get returns points into entries_,
 * so don't hold it across later calls that change that list.
 */
#include "engine/gl/SliceBakes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/render/ClampedBilinear.h"

namespace engine {

namespace {

bool SameSlices(const std::vector<SliceBakes::Slice>& a, const std::vector<SliceBakes::Slice>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const SliceBakes::Slice& p, const SliceBakes::Slice& q) {
        return p.min == q.min && p.max == q.max && p.uvMin == q.uvMin && p.uvMax == q.uvMax;
    });
}

}  // namespace

// Order-sensitive hash used as policy_'s key. Get matches entries by full comparison, so two
// inputs sharing a digest cannot return each other's bake.
std::uint64_t SliceBakes::Digest(const Picture* picture, int version, const std::vector<Slice>& slices) {
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(picture) ^ (static_cast<std::uint64_t>(version) << 32);
    for (const Slice& s : slices)
        for (float v : {s.min.x, s.min.y, s.max.x, s.max.y, s.uvMin.x, s.uvMin.y, s.uvMax.x, s.uvMax.y})
            h = (h ^ std::bit_cast<std::uint32_t>(v)) * 1099511628211ull;
    return h;
}

void SliceBakes::BeginFrame() {
    bakesLastFrame_ = policy_.bakesThisFrame();
    policy_.BeginFrame();
    // A bake that the last frame did not ask for goes, and its texture with it at the cache's
    // next sweep: what a screen no longer shows holds no memory.
    std::erase_if(entries_, [this](const Entry& e) { return !policy_.AskedLastFrame(e.digest) || e.source.expired(); });
}

const SliceBakes::Baked* SliceBakes::Get(const PicturePtr& picture, const std::vector<Slice>& slices) {
    if (!picture || slices.empty()) return nullptr;
    Vec2 lo = slices.front().min, hi = slices.front().max;
    for (const Slice& s : slices) {
        lo = glm::min(lo, s.min);
        hi = glm::max(hi, s.max);
    }
    // Bounds grow outward to whole pixels: a span from 10.3 to 20.6 gives origin 10 and width 21 -
    // 10 = 11.
    const Vec2 origin(std::floor(lo.x), std::floor(lo.y));
    const int width = static_cast<int>(std::ceil(hi.x) - origin.x), height = static_cast<int>(std::ceil(hi.y) - origin.y);
    if (width <= 0 || height <= 0 || width * height > kMostPixels) return nullptr;

    // Comparing through lock() keeps a new picture at a freed one's address from matching.
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.version == picture->version && SameSlices(e.slices, slices) && e.source.lock() == picture;
    });
    if (it != entries_.end()) {
        policy_.Keep(it->digest);
        return &it->baked;
    }
    const std::uint64_t digest = Digest(picture.get(), picture->version, slices);
    if (!policy_.Ask(digest)) return nullptr;
    picture->Paint();
    Baked baked{std::make_shared<Picture>(Bake(*picture, slices, origin, width, height)), origin,
                origin + Vec2(static_cast<float>(width), static_cast<float>(height))};
    entries_.push_back({picture, picture->version, slices, digest, std::move(baked)});
    return &entries_.back().baked;
}

Picture SliceBakes::Bake(const Picture& picture, const std::vector<Slice>& slices, Vec2 origin, int width, int height) {
    Picture out("SlicedBake", width, height, Color::Clear());
    const int w = picture.width, h = picture.height;
    if (w <= 0 || h <= 0 || picture.rgba.size() < static_cast<std::size_t>(w) * h * 4) return out;
    const ClampedBilinear filter(picture.rgba.data(), w, h, 4, true);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            const Vec2 centre = origin + Vec2(static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f);
            const Slice* s = nullptr;
            // The first slice holding the pixel's centre wins. Half-open edges give a centre on a
            // shared border to one slice, and an empty slice never matches, so the division below
            // cannot be by zero. Uncovered pixels stay clear.
            for (const Slice& k : slices)
                if (centre.x >= k.min.x && centre.x < k.max.x && centre.y >= k.min.y && centre.y < k.max.y) {
                    s = &k;
                    break;
                }
            if (!s) continue;
            const Vec2 f = (centre - s->min) / (s->max - s->min);
            const Vec2 uv = s->uvMin + (s->uvMax - s->uvMin) * f;
            float texel[4];
            // The half shift puts texel centres on whole numbers: with w = 8, uv.x = 0.3125 gives
            // 2.5 - 0.5 = 2.
            filter.Sample(uv.x * static_cast<float>(w) - 0.5f, uv.y * static_cast<float>(h) - 0.5f, 1, texel);
            std::uint8_t* o = &out.rgba[(static_cast<std::size_t>(j) * width + i) * 4];
            // Rounds to nearest; clamping first limits the sum to 255.5, which still truncates to
            // 255.
            for (int ch = 0; ch < 4; ++ch) o[ch] = static_cast<std::uint8_t>(std::clamp(texel[ch], 0.0f, 255.0f) + 0.5f);
        }
    return out;
}

}  // namespace engine
