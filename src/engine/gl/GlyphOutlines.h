#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/gl/GlHandle.h"
#include "engine/render/BakePolicy.h"
#include "engine/render/DrawingCosts.h"

namespace engine {

// Text outlines baked once per glyph, size, copy offsets and opacity into a texture of their own,
// so that an outlined text draws one quad a glyph under its fill instead of eight or twelve
// blended copies of itself, whose every pixel a software rasteriser pays for. A bake gives what
// the copies give: at each pixel, one minus the product over the copies of one minus the
// opacity times the glyph's coverage there, which is what blending them one over another leaves.
class GlyphOutlines {
public:
    static constexpr int kTextureSize = 512;
    // A frame that meets more new glyphs than this draws the rest of its outlines as copies and
    // bakes them in later frames (BakePolicy).
    static constexpr int kBakesPerFrame = DrawingCosts::kBakesPerFrame;
    static constexpr int kMostCopies = 12;

    // A glyph as the font lays it out: its quad in screen pixels and its part of the font atlas.
    struct Glyph {
        Vec2 min, max;
        Vec2 uvMin, uvMax;
    };
    // Where an outline goes on the screen (whole pixels) and which part of texture() it takes.
    struct Placed {
        Vec2 min, max;
        Vec2 uvMin, uvMax;
    };
    // The copies' offsets in whole screen pixels, as the text drawn at those offsets lands.
    using Offsets = std::vector<std::array<int, 2>>;

    GlyphOutlines() = default;
    GlyphOutlines(const GlyphOutlines&) = delete;
    GlyphOutlines& operator=(const GlyphOutlines&) = delete;

    // Fills `texture` with `alpha`, one byte a texel in the red channel (the screen layer's
    // coverage program reads it as white of that opacity), filtered linearly and clamped at the
    // edges: the font atlas and the outlines' texture.
    static void UploadCoverage(GLuint texture, int width, int height, const std::uint8_t* alpha);
    // The font atlas's coverage, one byte a texel, rows from the top (none: nothing is baked).
    // Drops every baked outline.
    void SetFontAtlas(const std::uint8_t* alpha, int width, int height);
    void BeginFrame();
    // The outline of `glyph` made of copies at `offsets` of `opacity` (0..1), to be drawn in the
    // outline's colour at full alpha. Nullopt until BakePolicy lets it be baked (a fading text,
    // new every frame, never is), when the texture is full, and before an atlas is set.
    std::optional<Placed> Find(const Glyph& glyph, const Offsets& offsets, float opacity);
    GLuint texture() const { return texture_.get(); }
    int bakes() const { return bakes_; }
    int held() const { return static_cast<int>(entries_.size()); }

private:
    struct Key {
        std::array<int, 4> atlasRect;  // texels
        std::array<int, 4> shape;      // glyph width and height, and where in its first pixel it starts, in 1/64 px
        std::array<std::int8_t, 2 * kMostCopies> offsets;
        int copies;
        int opacity;  // 0..255
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        int x = 0, y = 0, width = 0, height = 0;  // in the texture
        int pad = 0;                              // pixels round the glyph's first whole pixel
    };

    std::optional<Entry> Bake(const Glyph& glyph, const Offsets& offsets, float opacity, Vec2 start);

    std::vector<std::uint8_t> atlas_;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    GlTexture texture_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    BakePolicy<Key, KeyHash> policy_;  // for the outlines not baked yet
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool full_ = false;
    int bakes_ = 0;
};

}  // namespace engine
