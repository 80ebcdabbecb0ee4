#pragma once
#include <memory>
#include <set>
#include <string_view>

#include "engine/core/MathTypes.h"

struct ImFontAtlas;
struct ImFont;

namespace engine {

// Text sizes in pixels as the screen layer draws them, with the same font and glyphs, but on
// the CPU alone: headless runs measure their texts with it (no window, no GL). Glyphs missing
// from the Latin set are added as texts ask for them.
class TextMetrics {
public:
    TextMetrics();
    ~TextMetrics();
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;

    // Width and height of `text` at `fontSize` pixels, wrapped at `wrapWidth` (0: no wrap).
    Vec2 Measure(std::string_view text, float fontSize, float wrapWidth);
    // Asks for the glyphs of a text to come, so that texts of many new characters (a Chinese
    // screen) cost one build of the glyphs and not one each.
    void Want(std::string_view text);

private:
    void Build();

    std::unique_ptr<ImFontAtlas> atlas_;
    ImFont* font_ = nullptr;
    std::set<unsigned> extra_;
    bool buildDue_ = false;
};

}  // namespace engine
