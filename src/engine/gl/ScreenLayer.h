#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Picture.h"
#include "engine/gl/GlHandle.h"
#include "engine/gl/GlyphOutlines.h"
#include "engine/render/OverlayLabel.h"
#include "engine/render/ScreenFont.h"
#include "engine/gl/ShaderProgram.h"

struct ImGuiContext;
struct ImDrawList;
struct ImFont;

namespace engine {

class GpuCache;

// The 2D layer over the 3D picture: Dear ImGui draw lists (used only as a 2D shape and text
// rasteriser, with no ImGui windows) drawn by our own GL code. Coordinates are screen pixels
// from the top-left corner. Holds a TrueType font with Chinese glyphs.
class ScreenLayer : public OverlayLabel::Sink {
public:
    static constexpr const char* kFontPath = ScreenFont::kPath;
    static constexpr float kFontSize = ScreenFont::kSize;

    explicit ScreenLayer(GpuCache& cache);
    ~ScreenLayer() override;
    ScreenLayer(const ScreenLayer&) = delete;
    ScreenLayer& operator=(const ScreenLayer&) = delete;

    bool Init(std::string& error);
    void BuildFontIfDue();  // BeginFrame does it too; earlier keeps it apart from other uploads
    void BeginFrame(int width, int height, float deltaTime);
    void EndFrame();  // draws everything queued since BeginFrame
    // Draws what is queued and goes on with the same frame, so that something else (a camera
    // among the canvases) can draw between two parts of the screen layer.
    void Flush();

    // Drawing, between BeginFrame and EndFrame. `uvMin`/`uvMax` address the picture with v = 1
    // at its top row.
    void FillRect(Vec2 min, Vec2 max, Color color);
    void Image(const PicturePtr& picture, Vec2 min, Vec2 max, Color tint, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});
    // A picture filled only up to `amount` (0..1) from the left (or bottom when vertical).
    void FilledImage(const PicturePtr& picture, Vec2 min, Vec2 max, Color tint, float amount, bool vertical);
    // A convex fan (triangles p0, pi, pi+1) of a picture, or of plain colour without one;
    // `uvs` one per point. `texelExact`: the picture's texels land one to a pixel, centre on
    // centre, so it is read without filtering (the same texels, at less cost). `opaque`: a plain
    // fill (no picture) at full alpha, drawn without blending since nothing under it shows.
    void Fan(const PicturePtr& picture, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, Color tint,
             bool texelExact = false, bool opaque = false);
    // A quad (corners in order round it) whose colours blend between its corners; no texture.
    void ShadedQuad(const Vec2 (&corners)[4], const Color (&colours)[4]);
    void Text(Vec2 topLeft, std::string_view text, float fontSize, Color color, float wrapWidth = 0);
    // What goes under a text drawn at the same place: copies in `color` `distance` pixels away,
    // all round it for an outline, or one down and to the right for a shadow. An outline's copies
    // are baked once per glyph (GlyphOutlines) unless bakeCopies is off.
    void TextBacking(Vec2 topLeft, std::string_view text, float fontSize, Color color, float distance, bool outline,
                     float wrapWidth = 0);
    // A text drawn twice, the second copy `offset` pixels to the right: bold from a regular
    // font. Baked once per glyph as an outline is, unless bakeCopies is off.
    void BoldText(Vec2 topLeft, std::string_view text, float fontSize, Color color, float offset, float wrapWidth = 0);
    Vec2 MeasureText(std::string_view text, float fontSize, float wrapWidth = 0) const;
    void PushClip(Vec2 min, Vec2 max);
    void PopClip();

    // OverlayLabel's receiving end: the label goes over everything else.
    void DrawLabel(const OverlayLabel::Rect& rect, std::string_view text, float fontSize, Color color) override;

    bool hasChineseFont() const { return chineseFont_; }  // known at Init; the atlas is built by the first frame
    bool HasGlyph(std::uint32_t codepoint) const;
    // Characters of `text` the atlas lacks are baked at the next BeginFrame (drawn texts are
    // looked at anyway; this is for texts not drawn yet).
    void PrepareGlyphs(std::string_view text);
    int fontBuilds() const { return fontBuilds_; }  // 1, plus one per frame that met new characters
    const GlyphOutlines& outlines() const { return outlines_; }

    // Off: outlines and bold texts are drawn as copies every frame. The canvas pass sets it each
    // frame from its plan.
    bool bakeCopies = true;
    // Off: the atlas's coverage is not copied for GlyphOutlines at the next build, which then
    // bakes nothing (a GPU draws the copies for less than the copy costs to keep).
    bool keepsCoverage = true;

private:
    ImDrawList* Canvas() const;
    ImDrawList* Foreground() const;
    // (Re)builds the atlas: Latin, the common simplified-Chinese set once a text has asked for
    // one of its characters (some 2,500 glyphs, most of a first frame's cost to bake), and every
    // character a text has asked for that the set lacks, so the game's own words never show as "?".
    void BuildFont();
    bool InCommonSet(std::uint16_t c) const;
    // Copies of a text at whole-pixel `offsets` as one baked quad a glyph; false (and nothing
    // drawn) when some glyph's is not ready this frame.
    void PointVerticesAt(unsigned int firstVertex);
    bool BakedCopies(Vec2 topLeft, std::string_view text, float fontSize, Color color,
                      const GlyphOutlines::Offsets& offsets, float wrapWidth);

    GpuCache& cache_;
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    bool chineseFont_ = false;
    bool fontRebuildDue_ = false;
    bool commonSetAsked_ = false;
    int fontBuilds_ = 0;
    std::vector<std::uint16_t> extraGlyphs_;
    std::set<std::uint16_t> askedGlyphs_;
    bool inFrame_ = false;
    int width_ = 0, height_ = 0;
    ShaderProgram program_;
    GLint uProjection_ = -1, uTexture_ = -1;
    ShaderProgram coverage_;  // for the one-channel textures: the font atlas and the baked outlines
    GLint uCoverageProjection_ = -1, uCoverageTexture_ = -1;
    ShaderProgram plain_;  // for the draws of plainMarker_: vertex colours alone
    GLint uPlainProjection_ = -1;
    GlTexture plainMarker_;  // never sampled: its name marks the draws that need no texture
    GlTexture opaqueMarker_;  // likewise, for plain fills with nothing to blend (alpha 1)
    GlTexture fontTexture_;
    GlyphOutlines outlines_;
    std::unique_ptr<ImDrawList> scratch_;  // lays a text out to find its glyphs' quads
    std::vector<GlyphOutlines::Placed> placed_;
    std::vector<Vec2> copyAt_;               // an outline's copies, reused frame to frame
    GlyphOutlines::Offsets copyOffsets_;
    GlSampler sampler_;  // clamped, no mipmaps: screen images and the font atlas
    GlSampler exactSampler_;  // nearest, for the textures drawn texel to pixel this frame
    std::unordered_set<GLuint> exactTextures_;
    GlVertexArray vao_;
    GlBuffer vbo_, ibo_;
    unsigned int firstVertex_ = 0;  // where the vertex attributes start in vbo_
};

}  // namespace engine
