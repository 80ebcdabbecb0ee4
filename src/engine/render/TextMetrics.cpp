/*
 * Measures text with an ImGui font atlas built on the CPU. Want collects characters the font lacks
 * and marks a build as due; Measure runs that build before it measures, so several Want calls
 * share one.
 */
#include "engine/render/TextMetrics.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <unistd.h>

#include "engine/render/ScreenFont.h"

namespace engine {

TextMetrics::TextMetrics() : atlas_(std::make_unique<ImFontAtlas>()) { Build(); }

TextMetrics::~TextMetrics() = default;

// The screen layer's font settings, so that sizes agree with what it draws.
void TextMetrics::Build() {
    atlas_->Clear();
    // Clearing the atlas frees its fonts, so the old pointer must go too; null also selects the
    // default font below when the file cannot be read.
    font_ = nullptr;
    ImVector<ImWchar> ranges;  // read by the build below
    if (access(ScreenFont::kPath, R_OK) == 0) {
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(atlas_->GetGlyphRangesDefault());
        for (unsigned c : extra_) builder.AddChar(static_cast<ImWchar>(c));
        builder.BuildRanges(&ranges);
        ImFontConfig cfg;
        cfg.FontNo = 0;
        cfg.OversampleH = 1;
        cfg.OversampleV = 1;
        cfg.PixelSnapH = true;
        font_ = atlas_->AddFontFromFileTTF(ScreenFont::kPath, ScreenFont::kSize, &cfg, ranges.Data);
    }
    if (!font_) font_ = atlas_->AddFontDefault();
    atlas_->Build();
    buildDue_ = false;
}

void TextMetrics::Want(std::string_view text) {
    for (const char* p = text.data(); p < text.data() + text.size();) {
        unsigned c = 0;
        const int n = ImTextCharFromUtf8(&c, p, text.data() + text.size());
        if (n <= 0) break;
        p += n;
        // The insert succeeds once per character, so one that the font file lacks too causes a
        // single rebuild, not one at every measure.
        if (c > 0x7F && c <= 0xFFFF && !font_->FindGlyphNoFallback(static_cast<ImWchar>(c)) && extra_.insert(c).second)
            buildDue_ = true;
    }
}

Vec2 TextMetrics::Measure(std::string_view text, float fontSize, float wrapWidth) {
    Want(text);
    if (buildDue_) Build();
    const ImVec2 s = font_->CalcTextSizeA(fontSize, 1e9f, wrapWidth, text.data(), text.data() + text.size());
    return {s.x, s.y};
}

}  // namespace engine
