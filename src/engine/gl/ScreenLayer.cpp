#include "engine/gl/ScreenLayer.h"

#include <imgui.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Misuse.h"
#include "engine/gl/GpuCache.h"

namespace engine {

namespace {

// One vertex shader for both programs; COLOUR is "flat" where each triangle takes one colour.
const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
COLOUR out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPos, 0.0, 1.0);
}
)";

const char* kFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// The font atlas and the baked outlines hold one channel, the glyphs' coverage: white of that
// opacity.
const char* kCoverageFragment = R"(
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r); }
)";

const char* kPlainFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

ImU32 ToImColor(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

ImTextureID ToTextureId(GLuint id) { return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id)); }

// The code point starting at text[i], advancing i past it; a broken sequence yields U+FFFD and
// moves on by one byte.
std::uint32_t NextCodepoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    const std::size_t extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
    if (extra == 0 || i + extra > text.size()) return 0xFFFD;
    std::uint32_t c = lead & (0x3Fu >> extra);
    for (std::size_t k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (next & 0x3Fu);
    }
    i += extra;
    return c;
}

static_assert(sizeof(ImWchar) == sizeof(std::uint16_t), "the atlas is built with 16-bit character codes");

}  // namespace

ScreenLayer::ScreenLayer(GpuCache& cache) : cache_(cache) {}

ScreenLayer::~ScreenLayer() {
    if (context_) ImGui::DestroyContext(context_);
}

bool ScreenLayer::Init(std::string& error) {
    // Every textured draw (a picture, a glyph, a plain fill through the atlas's white texel) has one
    // colour at all its corners, so its colour need not be blended across the triangle per pixel.
    if (!program_.Build(kVertex, kFragment, error, "#define COLOUR flat\n")) return false;
    uProjection_ = program_.Uniform("uProjection");
    uTexture_ = program_.Uniform("uTexture");
    if (!coverage_.Build(kVertex, kCoverageFragment, error, "#define COLOUR flat\n")) return false;
    uCoverageProjection_ = coverage_.Uniform("uProjection");
    uCoverageTexture_ = coverage_.Uniform("uTexture");
    if (!plain_.Build(kVertex, kPlainFragment, error, "#define COLOUR\n")) return false;
    uPlainProjection_ = plain_.Uniform("uProjection");
    plainMarker_ = GlTexture::Create();
    opaqueMarker_ = GlTexture::Create();

    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    scratch_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;

    // Built at the first BeginFrame, so that the first frame's texts can add their characters to
    // the one build instead of causing a second.
    chineseFont_ = access(kFontPath, R_OK) == 0;
    fontRebuildDue_ = true;

    sampler_ = GlSampler::Create();
    glSamplerParameteri(sampler_.get(), GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_.get(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_.get(), GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_.get(), GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    exactSampler_ = GlSampler::Create();
    glSamplerParameteri(exactSampler_.get(), GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(exactSampler_.get(), GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(exactSampler_.get(), GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(exactSampler_.get(), GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    vao_ = GlVertexArray::Create();
    vbo_ = GlBuffer::Create();
    ibo_ = GlBuffer::Create();
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_.get());
    for (GLuint attribute : {0, 1, 2}) glEnableVertexAttribArray(attribute);
    PointVerticesAt(0);
    glBindVertexArray(0);
    return true;
}

void ScreenLayer::PointVerticesAt(unsigned int firstVertex) {
    // In place of a base-vertex draw, which OpenGL ES 3.0 lacks: the attributes start at the
    // command's first vertex, so its 16-bit indices count from there.
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    const std::size_t start = static_cast<std::size_t>(firstVertex) * sizeof(ImDrawVert);
    auto at = [start](std::size_t field) { return reinterpret_cast<void*>(start + field); };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, uv)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(ImDrawVert, col)));
    firstVertex_ = firstVertex;
}

void ScreenLayer::BuildFont() {
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->Clear();
    font_ = nullptr;
    ImVector<ImWchar> ranges;  // read by the atlas build further down
    if (access(kFontPath, R_OK) == 0) {
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(commonSetAsked_ ? io.Fonts->GetGlyphRangesChineseSimplifiedCommon()
                                          : io.Fonts->GetGlyphRangesDefault());
        for (std::uint16_t c : extraGlyphs_) builder.AddChar(static_cast<ImWchar>(c));
        builder.BuildRanges(&ranges);
        ImFontConfig cfg;
        cfg.FontNo = 0;
        cfg.OversampleH = 1;  // keeps the atlas of some 2,500 Chinese glyphs small
        cfg.OversampleV = 1;
        cfg.PixelSnapH = true;
        font_ = io.Fonts->AddFontFromFileTTF(kFontPath, kFontSize, &cfg, ranges.Data);
    }
    chineseFont_ = font_ != nullptr;
    if (!font_) {
        Log::Warning("Chinese font not found; screen texts use the built-in font");
        font_ = io.Fonts->AddFontDefault();
    }
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // One byte a texel, read back as white with that alpha: a quarter of the memory of an RGBA
    // atlas, which for the Chinese glyphs is tens of megabytes.
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    if (!fontTexture_) fontTexture_ = GlTexture::Create();
    GlyphOutlines::UploadCoverage(fontTexture_.get(), w, h, pixels);
    io.Fonts->SetTexID(ToTextureId(fontTexture_.get()));
    if (keepsCoverage)
        outlines_.SetFontAtlas(pixels, w, h);  // its own copy, 2 MB for the Chinese glyphs
    else
        outlines_.SetFontAtlas(nullptr, 0, 0);
    io.Fonts->ClearTexData();  // the GPU has it now
    io.Fonts->ClearInputData();  // frees the atlas's copy of the font file (5 MB); the glyphs stay
    fontRebuildDue_ = false;
    ++fontBuilds_;
}

bool ScreenLayer::InCommonSet(std::uint16_t c) const {
    for (const ImWchar* r = ImGui::GetIO().Fonts->GetGlyphRangesChineseSimplifiedCommon(); r[0]; r += 2)
        if (c >= r[0] && c <= r[1]) return true;
    return false;
}

bool ScreenLayer::HasGlyph(std::uint32_t codepoint) const {
    return font_ && codepoint <= 0xFFFF && font_->FindGlyphNoFallback(static_cast<ImWchar>(codepoint)) != nullptr;
}

void ScreenLayer::PrepareGlyphs(std::string_view text) {
    if (!chineseFont_) return;
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t c = NextCodepoint(text, i);
        // ASCII is always baked; the atlas holds 16-bit codes.
        if (c < 0x80 || c >= 0xFFFD) continue;
        const auto glyph = static_cast<std::uint16_t>(c);
        if (font_ && font_->FindGlyphNoFallback(static_cast<ImWchar>(glyph))) continue;
        // Asked for once: a character the font file lacks costs one rebuild, not one a frame.
        if (!askedGlyphs_.insert(glyph).second) continue;
        if (InCommonSet(glyph)) {
            // The whole set at once: a player reading Chinese meets new characters on every
            // screen. Once it is in, a character of it still missing is one the font lacks.
            fontRebuildDue_ = fontRebuildDue_ || !commonSetAsked_;
            commonSetAsked_ = true;
            continue;
        }
        extraGlyphs_.push_back(glyph);
        fontRebuildDue_ = true;
    }
}

ImDrawList* ScreenLayer::Canvas() const { return ImGui::GetBackgroundDrawList(); }
ImDrawList* ScreenLayer::Foreground() const { return ImGui::GetForegroundDrawList(); }

void ScreenLayer::BuildFontIfDue() {
    ImGui::SetCurrentContext(context_);
    if (fontRebuildDue_) BuildFont();
}

void ScreenLayer::BeginFrame(int width, int height, float deltaTime) {
    ImGui::SetCurrentContext(context_);
    BuildFontIfDue();
    ImGuiIO& io = ImGui::GetIO();
    width_ = width;
    height_ = height;
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DeltaTime = deltaTime > 0 ? deltaTime : 1.0f / 60.0f;
    ImGui::NewFrame();
    outlines_.BeginFrame();
    inFrame_ = true;
}

void ScreenLayer::Flush() {
    if (!inFrame_) return;
    EndFrame();
    // No font rebuild here: the texts already drawn this frame used the current atlas, and a
    // rebuild in the middle of a frame would show half of it with the new one.
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().DeltaTime = 1e-4f;
    ImGui::NewFrame();
    inFrame_ = true;
}

void ScreenLayer::FillRect(Vec2 min, Vec2 max, Color color) {
    ENGINE_REQUIRE(inFrame_, "drawing outside a frame", return);
    if (color.a <= 0) return;
    Canvas()->AddRectFilled(ImVec2(min.x, min.y), ImVec2(max.x, max.y), ToImColor(color));
}

void ScreenLayer::Image(const PicturePtr& picture, Vec2 min, Vec2 max, Color tint, Vec2 uvMin, Vec2 uvMax) {
    ENGINE_REQUIRE(inFrame_, "drawing outside a frame", return);
    if (tint.a <= 0) return;
    if (!picture) {
        FillRect(min, max, tint);
        return;
    }
    // Screen y runs down while texture v runs up: the top edge takes uvMax.y.
    Canvas()->AddImage(ToTextureId(cache_.Texture(picture)), ImVec2(min.x, min.y), ImVec2(max.x, max.y),
                       ImVec2(uvMin.x, uvMax.y), ImVec2(uvMax.x, uvMin.y), ToImColor(tint));
}

void ScreenLayer::FilledImage(const PicturePtr& picture, Vec2 min, Vec2 max, Color tint, float amount, bool vertical) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (vertical) {
        float top = max.y - (max.y - min.y) * amount;
        Image(picture, {min.x, top}, max, tint, {0, 0}, {1, amount});
    } else {
        float right = min.x + (max.x - min.x) * amount;
        Image(picture, min, {right, max.y}, tint, {0, 0}, {amount, 1});
    }
}

void ScreenLayer::Fan(const PicturePtr& picture, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, Color tint,
                      bool texelExact, bool opaque) {
    ENGINE_REQUIRE(inFrame_, "drawing outside a frame", return);
    ENGINE_REQUIRE(uvs.size() == points.size(), "a fan with other than one uv a point", return);
    if (tint.a <= 0 || points.size() < 3) return;
    ImDrawList* dl = Canvas();
    // Without a picture, a plain fill through the untextured program; an opaque one also skips
    // the blending, a read of every pixel under it.
    const GLuint tex = picture ? cache_.Texture(picture) : opaque && tint.a >= 1 ? opaqueMarker_.get() : plainMarker_.get();
    if (picture && texelExact) exactTextures_.insert(tex);
    dl->PushTextureID(ToTextureId(tex));
    const int n = static_cast<int>(points.size());
    dl->PrimReserve((n - 2) * 3, n);
    ImDrawIdx base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
    ImU32 col = ToImColor(tint);
    for (int i = 0; i < n; ++i) dl->PrimWriteVtx(ImVec2(points[i].x, points[i].y), ImVec2(uvs[i].x, uvs[i].y), col);
    for (int i = 1; i + 1 < n; ++i) {
        dl->PrimWriteIdx(base);
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    dl->PopTextureID();
}

void ScreenLayer::ShadedQuad(const Vec2 (&corners)[4], const Color (&colours)[4]) {
    ENGINE_REQUIRE(inFrame_, "drawing outside a frame", return);
    ImDrawList* dl = Canvas();
    dl->PushTextureID(ToTextureId(plainMarker_.get()));
    dl->PrimReserve(6, 4);
    const auto base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
    for (int i = 0; i < 4; ++i) dl->PrimWriteVtx(ImVec2(corners[i].x, corners[i].y), ImVec2(0, 0), ToImColor(colours[i]));
    for (int i : {0, 1, 2, 0, 2, 3}) dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    dl->PopTextureID();
}

void ScreenLayer::Text(Vec2 topLeft, std::string_view text, float fontSize, Color color, float wrapWidth) {
    ENGINE_REQUIRE(inFrame_, "drawing outside a frame", return);
    if (text.empty() || color.a <= 0) return;
    PrepareGlyphs(text);
    Canvas()->AddText(font_, fontSize, ImVec2(topLeft.x, topLeft.y), ToImColor(color), text.data(),
                      text.data() + text.size(), wrapWidth);
}

void ScreenLayer::TextBacking(Vec2 topLeft, std::string_view text, float fontSize, Color color, float distance, bool outline,
                              float wrapWidth) {
    ENGINE_REQUIRE(inFrame_, "drawing outside a frame", return);
    if (text.empty() || color.a <= 0 || distance <= 0) return;
    if (!outline) {
        Text(topLeft + Vec2(distance, distance), text, fontSize, color, wrapWidth);
        return;
    }
    // Copies round a circle: more of them as the outline widens, so its rim stays smooth. The
    // font puts a text at its position rounded down to whole pixels, and so lands each copy.
    const int copies = distance <= 2 ? 8 : 12;
    copyAt_.resize(copies);
    copyOffsets_.resize(copies);
    for (int i = 0; i < copies; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(copies);
        copyAt_[i] = topLeft + Vec2(std::cos(a), std::sin(a)) * distance;
        copyOffsets_[i] = {static_cast<int>(std::floor(copyAt_[i].x) - std::floor(topLeft.x)),
                           static_cast<int>(std::floor(copyAt_[i].y) - std::floor(topLeft.y))};
    }
    if (bakeCopies && BakedCopies(topLeft, text, fontSize, color, copyOffsets_, wrapWidth)) return;
    for (const Vec2& p : copyAt_) Text(p, text, fontSize, color, wrapWidth);
}

void ScreenLayer::BoldText(Vec2 topLeft, std::string_view text, float fontSize, Color color, float offset,
                           float wrapWidth) {
    ENGINE_REQUIRE(inFrame_, "drawing outside a frame", return);
    if (text.empty() || color.a <= 0) return;
    const Vec2 second = topLeft + Vec2(offset, 0);
    copyOffsets_.assign({{0, 0}, {static_cast<int>(std::floor(second.x) - std::floor(topLeft.x)), 0}});
    if (bakeCopies && BakedCopies(topLeft, text, fontSize, color, copyOffsets_, wrapWidth)) return;
    Text(topLeft, text, fontSize, color, wrapWidth);
    Text(second, text, fontSize, color, wrapWidth);
}

bool ScreenLayer::BakedCopies(Vec2 topLeft, std::string_view text, float fontSize, Color color,
                               const GlyphOutlines::Offsets& offsets, float wrapWidth) {
    PrepareGlyphs(text);
    ImDrawList& s = *scratch_;
    s._ResetForNewFrame();
    s.PushClipRect(ImVec2(-1e6f, -1e6f), ImVec2(1e6f, 1e6f));
    s.PushTextureID(ToTextureId(fontTexture_.get()));
    s.AddText(font_, fontSize, ImVec2(topLeft.x, topLeft.y), IM_COL32_WHITE, text.data(), text.data() + text.size(),
              wrapWidth);
    // Four corners a glyph: top-left, top-right, bottom-right, bottom-left.
    const ImVector<ImDrawVert>& v = s.VtxBuffer;
    if (v.Size % 4 != 0) return false;
    placed_.clear();
    bool ready = true;  // every glyph is asked for, so that all of them bake as soon as they may
    for (int g = 0; g < v.Size; g += 4) {
        const GlyphOutlines::Glyph glyph{{v[g].pos.x, v[g].pos.y}, {v[g + 2].pos.x, v[g + 2].pos.y},
                                         {v[g].uv.x, v[g].uv.y}, {v[g + 2].uv.x, v[g + 2].uv.y}};
        std::optional<GlyphOutlines::Placed> p = outlines_.Find(glyph, offsets, color.a);
        if (p)
            placed_.push_back(*p);
        else
            ready = false;
    }
    if (!ready) return false;
    ImDrawList* dl = Canvas();
    const ImTextureID id = ToTextureId(outlines_.texture());
    const ImU32 col = ToImColor(Color(color.r, color.g, color.b, 1));  // the bake holds the opacity
    for (const GlyphOutlines::Placed& p : placed_)
        dl->AddImage(id, ImVec2(p.min.x, p.min.y), ImVec2(p.max.x, p.max.y), ImVec2(p.uvMin.x, p.uvMin.y),
                     ImVec2(p.uvMax.x, p.uvMax.y), col);
    return true;
}

Vec2 ScreenLayer::MeasureText(std::string_view text, float fontSize, float wrapWidth) const {
    if (!font_) return {0, 0};
    ImVec2 s = font_->CalcTextSizeA(fontSize, 1e9f, wrapWidth, text.data(), text.data() + text.size());
    return {s.x, s.y};
}

void ScreenLayer::PushClip(Vec2 min, Vec2 max) {
    ENGINE_REQUIRE(inFrame_, "drawing outside a frame", return);
    Canvas()->PushClipRect(ImVec2(min.x, min.y), ImVec2(max.x, max.y), true);
}

void ScreenLayer::PopClip() {
    ENGINE_REQUIRE(inFrame_, "drawing outside a frame", return);
    Canvas()->PopClipRect();
}

void ScreenLayer::DrawLabel(const OverlayLabel::Rect& rect, std::string_view text, float fontSize, Color color) {
    ENGINE_REQUIRE(inFrame_, "drawing outside a frame", return);
    if (text.empty()) return;
    PrepareGlyphs(text);
    ImDrawList* dl = Foreground();
    dl->PushClipRect(ImVec2(rect.x, rect.y), ImVec2(rect.x + rect.width, rect.y + rect.height), true);
    dl->AddText(font_, fontSize, ImVec2(rect.x, rect.y), ToImColor(color), text.data(), text.data() + text.size(),
                rect.width);
    dl->PopClipRect();
}

void ScreenLayer::EndFrame() {
    if (!inFrame_) return;
    inFrame_ = false;
    std::unordered_set<GLuint> exact;  // this frame's only: a texture's name may come back for another
    exact.swap(exactTextures_);
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    if (!data || data->CmdListsCount == 0 || width_ <= 0 || height_ <= 0) return;

    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);

    const float l = 0, r = static_cast<float>(width_), t = 0, b = static_cast<float>(height_);
    const float projection[16] = {2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0,
                                  (r + l) / (l - r), (t + b) / (b - t), 0, 1};
    glUseProgram(plain_.id());
    glUniformMatrix4fv(uPlainProjection_, 1, GL_FALSE, projection);
    glUseProgram(coverage_.id());
    glUniformMatrix4fv(uCoverageProjection_, 1, GL_FALSE, projection);
    glUniform1i(uCoverageTexture_, 0);
    glUseProgram(program_.id());
    glUniformMatrix4fv(uProjection_, 1, GL_FALSE, projection);
    glUniform1i(uTexture_, 0);
    const ShaderProgram* current = &program_;
    bool blending = true, nearest = false;
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, sampler_.get());
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_.get());
    const GLuint outlineTexture = outlines_.texture();

    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * sizeof(ImDrawVert),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size) * sizeof(ImDrawIdx),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;
            ImVec4 clip = cmd.ClipRect;
            if (clip.z <= clip.x || clip.w <= clip.y) continue;
            glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(height_ - clip.w), static_cast<GLsizei>(clip.z - clip.x),
                      static_cast<GLsizei>(clip.w - clip.y));
            const auto texture = static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.GetTexID()));
            const bool opaque = texture == opaqueMarker_.get();
            const bool plain = opaque || texture == plainMarker_.get();
            const ShaderProgram* wanted = plain                                                       ? &plain_
                                          : texture == fontTexture_.get() || texture == outlineTexture ? &coverage_
                                                                                                       : &program_;
            if (wanted != current) {
                current = wanted;
                glUseProgram(current->id());
            }
            if (opaque == blending) {
                blending = !opaque;
                if (blending)
                    glEnable(GL_BLEND);
                else
                    glDisable(GL_BLEND);
            }
            if (!plain) {
                glBindTexture(GL_TEXTURE_2D, texture);
                if (exact.contains(texture) != nearest) {
                    nearest = !nearest;
                    glBindSampler(0, nearest ? exactSampler_.get() : sampler_.get());
                }
            }
            if (cmd.VtxOffset != firstVertex_) PointVerticesAt(cmd.VtxOffset);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)));
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glBindSampler(0, 0);
    glBindVertexArray(0);
}

}  // namespace engine
