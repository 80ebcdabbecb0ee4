/*
 * Composes glyph outlines on the CPU and keeps them in one texture, packed in rows called shelves.
 * Find reduces a glyph to a key of whole numbers and looks it up; on a miss it asks policy_, and
 * only then does Bake take a slot, compute the pixels and upload them. SetFontAtlas has to come
 * first, as it supplies the coverage and creates the texture. BeginFrame goes before a frame's
 * Find calls, because it is where a full texture is emptied.
 */
#include "engine/gl/GlyphOutlines.h"

#include "engine/render/ClampedBilinear.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace engine {

std::size_t GlyphOutlines::KeyHash::operator()(const Key& k) const {
    // 64-bit FNV-1a, folded to size_t where that is narrower (wasm32).
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::size_t v) { h = (h ^ v) * 1099511628211ull; };
    for (int v : k.atlasRect) mix(static_cast<std::size_t>(v));
    for (int v : k.shape) mix(static_cast<std::size_t>(v));
    for (std::int8_t v : k.offsets) mix(static_cast<std::size_t>(v));
    mix(static_cast<std::size_t>(k.copies));
    mix(static_cast<std::size_t>(k.opacity));
    return static_cast<std::size_t>(h ^ (h >> 32));
}

// Copies the coverage, since Bake reads it long after this call. The texture is created once and
// kept for later atlases: clearing the entries and shelves is enough, as new bakes overwrite the
// old pixels.
void GlyphOutlines::SetFontAtlas(const std::uint8_t* alpha, int width, int height) {
    atlas_.assign(alpha, alpha + static_cast<std::size_t>(width) * height);
    atlasWidth_ = width;
    atlasHeight_ = height;
    entries_.clear();
    policy_.Clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
    if (texture_ || atlas_.empty()) return;
    texture_ = GlTexture::Create();
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(kTextureSize) * kTextureSize, 0);
    UploadCoverage(texture_.get(), kTextureSize, kTextureSize, clear.data());
}

void GlyphOutlines::UploadCoverage(GLuint texture, int width, int height, const std::uint8_t* alpha) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are packed without padding. At the default alignment of 4, GL would take a 5 texel row
    // to fill 8 bytes and read the rest shifted, so 1 is set here and 4 put back after.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlyphOutlines::BeginFrame() {
    policy_.BeginFrame();
    // Outlines placed last frame are drawn by now, so a full texture can start again.
    if (full_) {
        // Not done at the moment the texture fills up, because later bakes in that frame would
        // overwrite texels that quads already handed out still point to.
        entries_.clear();
        shelfX_ = shelfY_ = shelfHeight_ = 0;
        full_ = false;
    }
}

std::optional<GlyphOutlines::Placed> GlyphOutlines::Find(const Glyph& glyph, const Offsets& offsets, float opacity) {
    const float width = glyph.max.x - glyph.min.x, height = glyph.max.y - glyph.min.y;
    if (atlas_.empty() || width <= 0 || height <= 0 || offsets.size() > kMostCopies) return std::nullopt;
    // Splitting off the whole pixel lets positions share a bake: a glyph at x 10.25 and one at
    // 57.25 both keep 0.25, stored as 16 of 64.
    const Vec2 start(std::floor(glyph.min.x), std::floor(glyph.min.y));
    // Value-initialised so that unused offset slots are zero; they take part in both the hash and
    // the comparison.
    Key key{};
    key.atlasRect = {static_cast<int>(std::lround(glyph.uvMin.x * atlasWidth_)),
                     static_cast<int>(std::lround(glyph.uvMin.y * atlasHeight_)),
                     static_cast<int>(std::lround(glyph.uvMax.x * atlasWidth_)),
                     static_cast<int>(std::lround(glyph.uvMax.y * atlasHeight_))};
    key.shape = {static_cast<int>(std::lround(width * 64)), static_cast<int>(std::lround(height * 64)),
                 static_cast<int>(std::lround((glyph.min.x - start.x) * 64)),
                 static_cast<int>(std::lround((glyph.min.y - start.y) * 64))};
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        // Keeps each offset within what the key's int8_t can hold.
        if (std::abs(offsets[i][0]) > 100 || std::abs(offsets[i][1]) > 100) return std::nullopt;
        key.offsets[2 * i] = static_cast<std::int8_t>(offsets[i][0]);
        key.offsets[2 * i + 1] = static_cast<std::int8_t>(offsets[i][1]);
    }
    key.copies = static_cast<int>(offsets.size());
    // The bake uses this rounded value and not the caller's, so an entry matches its key whoever
    // asks first: 0.5 becomes 128 and is baked as 128/255.
    key.opacity = static_cast<int>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255));

    auto it = entries_.find(key);
    if (it == entries_.end()) {
        if (!policy_.Ask(key)) return std::nullopt;
        std::optional<Entry> baked = Bake(glyph, offsets, static_cast<float>(key.opacity) / 255, start);
        if (!baked) return std::nullopt;
        it = entries_.emplace(key, *baked).first;
    }
    const Entry& e = it->second;
    const float size = kTextureSize;
    // The quad has whole-pixel corners and as many pixels as the entry has texels, so each texel
    // lands on one pixel.
    Placed p;
    p.min = start - Vec2(static_cast<float>(e.pad));
    p.max = p.min + Vec2(static_cast<float>(e.width), static_cast<float>(e.height));
    p.uvMin = Vec2(static_cast<float>(e.x), static_cast<float>(e.y)) / size;
    p.uvMax = Vec2(static_cast<float>(e.x + e.width), static_cast<float>(e.y + e.height)) / size;
    return p;
}

std::optional<GlyphOutlines::Entry> GlyphOutlines::Bake(const Glyph& glyph, const Offsets& offsets, float opacity,
                                                        Vec2 start) {
    // Sizes the entry, reserves its slot on a shelf, then fills and uploads it. A glyph 7.5 wide
    // starting 0.25 into its pixel, with copies up to 2 pixels away, gets a pad of 3 and a width
    // of 6 + 8 = 14.
    const float width = glyph.max.x - glyph.min.x, height = glyph.max.y - glyph.min.y;
    const float fx = glyph.min.x - start.x, fy = glyph.min.y - start.y;
    int reach = 0;
    for (const auto& o : offsets) reach = std::max({reach, std::abs(o[0]), std::abs(o[1])});
    Entry e;
    e.pad = reach + 1;  // and one for the filtering's spread
    e.width = 2 * e.pad + static_cast<int>(std::ceil(fx + width));
    e.height = 2 * e.pad + static_cast<int>(std::ceil(fy + height));
    // Refused without setting full_, since an emptied texture would not hold it either.
    if (e.width > kTextureSize || e.height > kTextureSize) return std::nullopt;
    // A new shelf starts below the tallest entry of the current one: at shelfX_ 500 a width of 14
    // would reach 514, past 512.
    if (shelfX_ + e.width > kTextureSize) {
        shelfY_ += shelfHeight_;
        shelfX_ = shelfHeight_ = 0;
    }
    if (shelfY_ + e.height > kTextureSize) {
        // Only marks the texture; what it holds stays usable until the next BeginFrame.
        full_ = true;
        return std::nullopt;
    }
    e.x = shelfX_;
    e.y = shelfY_;
    shelfX_ += e.width;
    shelfHeight_ = std::max(shelfHeight_, e.height);

    // Each pixel as the copies would leave it: a copy covers the pixels whose centres fall in its
    // quad, and reads the atlas there through the same bilinear filter.
    const ClampedBilinear coverage(atlas_.data(), atlasWidth_, atlasHeight_, 1, false);
    // Atlas positions in texels, less a half so that whole numbers fall on texel centres; du and
    // dv are the texels crossed per screen pixel.
    const float u0 = glyph.uvMin.x * atlasWidth_ - 0.5f, v0 = glyph.uvMin.y * atlasHeight_ - 0.5f;
    const float du = (glyph.uvMax.x - glyph.uvMin.x) * atlasWidth_ / width;
    const float dv = (glyph.uvMax.y - glyph.uvMin.y) * atlasHeight_ / height;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(e.width) * e.height);
    for (int j = 0; j < e.height; ++j)
        for (int i = 0; i < e.width; ++i) {
            // The pixel's centre measured from the glyph quad's own corner, so pixels in the pad
            // on the left and top come out negative.
            const float sx = static_cast<float>(i - e.pad) + 0.5f - fx, sy = static_cast<float>(j - e.pad) + 0.5f - fy;
            // The share of what lies behind that still shows. Two copies of full coverage at
            // opacity 0.5 leave 0.25, so the pixel stores 191; a pixel no copy reaches stays at 1
            // and stores 0.
            float clear = 1;
            for (const auto& o : offsets) {
                const float lx = sx - static_cast<float>(o[0]), ly = sy - static_cast<float>(o[1]);
                if (lx < 0 || lx >= width || ly < 0 || ly >= height) continue;
                float c = 0;
                coverage.Sample(u0 + lx * du, v0 + ly * dv, 255, &c);
                clear *= 1 - opacity * c;
            }
            pixels[static_cast<std::size_t>(j) * e.width + i] = static_cast<std::uint8_t>(std::lround((1 - clear) * 255));
        }
    glBindTexture(GL_TEXTURE_2D, texture_.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, e.x, e.y, e.width, e.height, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    ++bakes_;
    return e;
}

}  // namespace engine
