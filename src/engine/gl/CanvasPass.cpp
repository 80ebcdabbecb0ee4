/*
 * Draws a scene's UI elements in the order the UI system gives them, queueing shapes on a 2D layer
 * and letting cameras that belong between canvases draw at their place in that order. For an
 * image, the placement is worked out first, a planner then picks a way to draw it from a few facts
 * about it, and the matching helper queues the shapes; the element's text follows on top. The
 * cursor into the camera list, the strips still laid and the clip flag carry over from element to
 * element, so Draw sets them before the walk starts.
 */
#include "engine/gl/CanvasPass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Cuts a convex polygon down to the square [0, 1] x [0, 1], in place.
void ClipToUnitSquare(std::vector<Vec2>& polygon) {
    // Cuts by one edge of the square at a time: x >= 0, y >= 0, x <= 1, y <= 1, each pass working
    // on the last one's result. A polygon wholly outside ends up empty, and a quad can grow to
    // eight points, so callers must look at the size afterwards.
    std::vector<Vec2> out;
    for (int edge = 0; edge < 4; ++edge) {
        const int axis = edge % 2;
        const float bound = edge < 2 ? 0.0f : 1.0f, side = edge < 2 ? 1.0f : -1.0f;  // inside: side * (p - bound) >= 0
        out.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            const float da = side * (a[axis] - bound), db = side * (b[axis] - bound);
            if (da >= 0) out.push_back(a);
            // The side changes between a and b, so da - db is never zero. For the edge x <= 1 with
            // a.x = 0.8 and b.x = 1.2, da is 0.2 and db is -0.2, which puts the new point halfway,
            // at x = 1.
            if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
        }
        polygon.swap(out);
    }
}

constexpr int kCells = DrawingCosts::kCells;

}  // namespace

void CanvasPass::Draw(const Scene& scene, Frame frame) {
    counts_ = {};
    sliceBakes_.BeginFrame();
    frame_ = std::move(frame);
    // Set before the planner is asked anything, so that its answers below are for this frame's
    // driver.
    planner_.driver = frame_.driver;
    layer_.bakeCopies = planner_.BakesGlyphCopies();
    // With the list empty no clip is pushed, and the strips' images are drawn like any others.
    if (!planner_.LeavesOutLaidStrips()) frame_.laid.clear();
    next_ = 0;
    clipped_ = false;
    const auto* ui = scene.GetSystem<ui::UiSystem>();
    if (ui) {
        // Strips the frame's clear laid: what comes before one in the draw order stays out of its
        // rows, which it would have covered, and the strip itself is not drawn again.
        ClipToLaid();
        ui->ForEachElement([this](const ui::UiElement& e) { DrawElement(e); });
        if (clipped_) layer_.PopClip();
    }
    // No canvas is left to wait for, so the remaining cameras draw over the whole UI. This also
    // runs when the scene has no UI system.
    CamerasBelow(std::nullopt);
    frame_.drawCamera = nullptr;
}

void CanvasPass::Sweep() {
    planner_.facts().Sweep();
}

// Draws the waiting cameras whose order is strictly below `order`, or all of them without one. A
// camera of order 5 thus draws over canvas 5 and under canvas 6. The loop stops at the first
// camera that must wait, so `between` has to be sorted by canvasOrder, with a value in each entry.
void CanvasPass::CamerasBelow(std::optional<int> order) {
    bool flushed = false;
    const auto& between = frame_.between;
    while (next_ < between.size() && (!order || *between[next_]->canvasOrder < *order)) {
        // Shapes queued so far belong under the camera, so they must reach the window first. Once
        // is enough, as this pass queues nothing between two cameras.
        if (!flushed) layer_.Flush();
        flushed = true;
        frame_.drawCamera(*between[next_++]);
    }
}

void CanvasPass::ClipToLaid() {
    if (clipped_) layer_.PopClip();
    clipped_ = !frame_.laid.empty();
    if (!clipped_) return;
    // One clip serves all strips, so the tallest at each end decides. In a window 720 high, strips
    // of 100 at the bottom and 60 at the top leave y from 60 to 620, counted down from the top.
    int bottom = 0, top = 0;
    for (const Strip& s : frame_.laid) {
        bottom = std::max(bottom, s.bottom);
        top = std::max(top, s.top);
    }
    const float h = static_cast<float>(frame_.height);
    layer_.PushClip({0, static_cast<float>(top)}, {static_cast<float>(frame_.width), h - static_cast<float>(bottom)});
}

void CanvasPass::DrawElement(const ui::UiElement& e) {
    if (next_ < frame_.between.size() && e.canvas) CamerasBelow(e.canvas->sortOrder);
    const float alpha = e.group.alpha;
    if (alpha <= 0) return;
    const ui::Image* img = e.image;
    // The strip's turn has come: later elements may draw over its rows, so the clip is rebuilt
    // from the strips still ahead, or dropped after the last. Only the image is left out; the
    // element's text is still drawn.
    if (img && std::erase_if(frame_.laid, [img](const Strip& s) { return s.image == img; }) > 0) {
        ClipToLaid();
        img = nullptr;
    }
    if (img) DrawImage(e, *img, alpha);
    DrawText(e, alpha);
}

CanvasPass::Placement CanvasPass::Place(const ui::UiElement& e, const ui::Image& img, float alpha) const {
    Placement at;
    at.corners = e.corners;
    at.ex = at.corners[3] - at.corners[0];
    at.ey = at.corners[1] - at.corners[0];
    at.tint = img.color;
    at.tint.a *= alpha;
    at.height = static_cast<float>(frame_.height);
    const ui::Rect whole(0, 0, glm::length(at.ex), glm::length(at.ey));
    const ui::Rect area = img.DrawRect(whole);
    // The drawn area as fractions of the element's rectangle: an area at x = 50, 100 wide, in a
    // rectangle 200 wide gives 0.25 and 0.5. A side of zero length takes 0 and 1 instead of
    // dividing by zero.
    at.f0 = Vec2(whole.width > 0 ? area.x / whole.width : 0, whole.height > 0 ? area.y / whole.height : 0);
    at.fs = Vec2(whole.width > 0 ? area.width / whole.width : 1, whole.height > 0 ? area.height / whole.height : 1);
    // Pieces are laid out in units before the canvas scale: 200 pixels at scale 2 are 100 units.
    at.size = Vec2(whole.width, whole.height) * (e.layout.scale > 0 ? 1 / e.layout.scale : 0);
    return at;
}

void CanvasPass::DrawImage(const ui::UiElement& e, const ui::Image& img, float alpha) {
    const Placement at = Place(e, img, alpha);
    const std::vector<ui::Image::Piece> pieces = img.Pieces(at.size);
    ImagePlanner::Image shown;
    ImagePlan plan = PlanImage(img, at, pieces, shown);
    if (plan.kind == ImagePlan::Kind::Baked && !DrawBakedSlices(img, pieces, at)) {
        shown.sliced = false;  // not baked yet: drawn as it would be without its slices baked
        plan = planner_.Plan(shown);
    }
    switch (plan.kind) {
        case ImagePlan::Kind::Skip:
        case ImagePlan::Kind::Baked: return;
        case ImagePlan::Kind::Coarse: return DrawCoarse(img, at);
        case ImagePlan::Kind::RingBand: return DrawBand(img, at, plan.band);
        case ImagePlan::Kind::CellRuns: return DrawCellRuns(img, at, plan.clear->cells);
        case ImagePlan::Kind::Fill:
        case ImagePlan::Kind::Pieces:
            for (const ui::Image::Piece& piece : pieces) Fan(img, at, piece.points, piece.uvs, plan.opaque);
            return;
    }
}

ImagePlan CanvasPass::PlanImage(const ui::Image& img, const Placement& at, const std::vector<ui::Image::Piece>& pieces,
                                ImagePlanner::Image& shown) {
    shown.picture = img.activePicture();
    shown.alpha = at.tint.a;
    shown.empty = pieces.empty();
    // True for a single quad that shows the full picture unstretched by slicing: its corners span
    // the unit square and each uv equals its point.
    shown.wholePicture = pieces.size() == 1 && pieces[0].points.size() == 4 && pieces[0].points[0] == Vec2(0, 0) &&
                         pieces[0].points[2] == Vec2(1, 1) && pieces[0].uvs == pieces[0].points;
    shown.sliced = img.type == ui::Image::Type::Sliced;
    // Exact on purpose of the axis-aligned paths: a quarter turn also counts as not upright, since
    // its ex runs along y.
    shown.upright = at.ex.y == 0 && at.ey.x == 0;
    // The cross product gives the area of a rotated or skewed rectangle too; fs then reduces it to
    // the part drawn.
    shown.pixels = std::abs(at.ex.x * at.ey.y - at.ex.y * at.ey.x) * at.fs.x * at.fs.y;
    return planner_.Plan(shown);
}

void CanvasPass::Fan(const ui::Image& image, const Placement& at, const std::vector<Vec2>& shape,
                     const std::vector<Vec2>& uvs, bool opaque) {
    points_.clear();
    for (Vec2 f : shape) points_.push_back(at.At(f));
    layer_.Fan(image.activePicture(), points_, uvs, at.tint, false, opaque);
}

void CanvasPass::DrawCoarse(const ui::Image& image, const Placement& at) {
    const std::vector<Color>& grid = planner_.facts().CornerColours(image.activePicture());
    const float step = 1.0f / kCells;
    auto corner = [&](int x, int y) { return at.At(Vec2(x * step, y * step)); };
    auto colour = [&](int x, int y) {
        // Corners are stored row by row, kCells + 1 to a row, one more than the cells: corner (2,
        // 1) is at index kCells + 3. Neighbouring cells read the same corners, so their colours
        // meet without a seam.
        const Color k = grid[y * (kCells + 1) + x];
        return Color(k.r * at.tint.r, k.g * at.tint.g, k.b * at.tint.b, k.a * at.tint.a);
    };
    for (int y = 0; y < kCells; ++y)
        for (int x = 0; x < kCells; ++x) {
            const Color k[4] = {colour(x, y), colour(x, y + 1), colour(x + 1, y + 1), colour(x + 1, y)};
            // A cell too faint to move any pixel by one step of eight bits is left out.
            if (std::max({k[0].a, k[1].a, k[2].a, k[3].a}) < 0.5f / 255) continue;
            const Vec2 p[4] = {corner(x, y), corner(x, y + 1), corner(x + 1, y + 1), corner(x + 1, y)};
            layer_.ShadedQuad(p, k);
        }
    ++counts_.coarse;
}

void CanvasPass::DrawBand(const ui::Image& image, const Placement& at, const ImagePlan::Band& band) {
    std::vector<Vec2> quad(4);
    // Radius 1 reaches the middle of the picture's edges: r = 1 at i = 0 is (1, 0.5). Larger radii
    // run towards the corners and past the edge.
    auto onPolygon = [](float r, int i, int n) {
        const float a = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(n);
        return Vec2(0.5f + 0.5f * r * std::cos(a), 0.5f + 0.5f * r * std::sin(a));
    };
    for (int i = 0; i < band.sides; ++i) {
        // Filled anew for each side, because the clipping may have changed the number of points.
        // On the last side i + 1 equals the number of sides, a full turn, which closes the ring.
        quad = {onPolygon(band.outer, i, band.sides), onPolygon(band.outer, i + 1, band.sides),
                onPolygon(band.inner, i + 1, band.sides), onPolygon(band.inner, i, band.sides)};
        // Kept within the picture: past its edge the clamped filter would smear the edge texels.
        ClipToUnitSquare(quad);
        if (quad.size() >= 3) Fan(image, at, quad, quad);
    }
    ++counts_.ringBands;
}

void CanvasPass::DrawCellRuns(const ui::Image& image, const Placement& at, const std::vector<bool>& clear) {
    // A whole picture with see-through parts (a vignette over the screen): the runs of cells
    // that show anything, so the blending skips what would leave pixels as they are.
    const float step = 1.0f / kCells;
    for (int y = 0; y < kCells; ++y)
        for (int x = 0; x < kCells;) {
            if (clear[y * kCells + x]) {
                ++x;
                continue;
            }
            // The cell at x is known to show something, so `end` passes it and the outer loop
            // moves on. If only cells 3 and 4 of a row show, they become one quad from 3 * step to
            // 5 * step.
            int end = x;
            while (end < kCells && !clear[y * kCells + end]) ++end;
            const float u0 = x * step, u1 = end * step, v0 = y * step, v1 = (y + 1) * step;
            const std::vector<Vec2> cell = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
            Fan(image, at, cell, cell);
            x = end;
        }
}

void CanvasPass::DrawText(const ui::UiElement& e, float alpha) {
    const ui::Text* text = e.text;
    if (!text || text->text.empty()) return;
    const float h = static_cast<float>(frame_.height);
    Color col = text->color;
    col.a *= alpha;
    const float unit = ui::TextPixelsPerUnit(e.layout.toCanvas, e.layout.scale);
    const float size = text->fontSize * unit;
    // Each line is placed on its own so that centred and right-aligned texts line up; a
    // paragraph wider than the rectangle is broken into even lines.
    const auto lines = ui::LayOutText(*text, e.screenRect, unit, [this](std::string_view line, float px, float wrap) {
        return layer_.MeasureText(line, px, wrap);
    });
    for (const ui::TextLine& line : lines) {
        if (line.text.empty()) continue;
        // Lines are measured up from the window's bottom, the layer counts down from its top: at
        // height 720, a line top of 700 becomes y = 20.
        const Vec2 topLeft(line.left, h - line.top);
        // Queued before the letters so that they lie over their shadow or outline.
        if (text->effect != ui::Text::Effect::None)
            layer_.TextBacking(topLeft, line.text, size,
                               Color(text->effectColor.r, text->effectColor.g, text->effectColor.b,
                                     text->effectColor.a * alpha),
                               text->effectDistance * unit, text->effect == ui::Text::Effect::Outline);
        // The bold width grows with the text but stays at least one pixel: 1 at size 24, 2 at size
        // 60.
        if (text->bold)
            layer_.BoldText(topLeft, line.text, size, col, std::max(1.0f, size / 30));
        else
            layer_.Text(topLeft, line.text, size, col);
    }
}

// Returns false before anything is queued, so the caller can still draw the image another way.
bool CanvasPass::DrawBakedSlices(const ui::Image& image, const std::vector<ui::Image::Piece>& pieces,
                                 const Placement& at) {
    sliceScratch_.clear();
    for (const ui::Image::Piece& piece : pieces) {
        if (piece.points.size() != 4 || piece.uvs.size() != 4) return false;
        // Corners 0 and 2 are opposite; the image is upright, so each piece is a rectangle.
        const Vec2 a = at.At(piece.points[0]), b = at.At(piece.points[2]);
        const Vec2 ua = piece.uvs[0], ub = piece.uvs[2];
        SliceBakes::Slice s;
        s.min = glm::min(a, b);
        s.max = glm::max(a, b);
        // Each axis takes its uv from the corner that supplied the minimum, which keeps flipped
        // pieces right: with a.y = 90 and b.y = 10, uvMin.y comes from b.
        s.uvMin = Vec2(a.x <= b.x ? ua.x : ub.x, a.y <= b.y ? ua.y : ub.y);
        s.uvMax = Vec2(a.x <= b.x ? ub.x : ua.x, a.y <= b.y ? ub.y : ua.y);
        sliceScratch_.push_back(s);
    }
    const SliceBakes::Baked* baked = sliceBakes_.Get(image.activePicture(), sliceScratch_);
    if (!baked) return false;
    const Vec2 lo = baked->min, hi = baked->max;
    static const std::vector<Vec2> kUvs = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    // The tint is applied here and is not passed to the bake, so a fading image can use the same
    // baked picture. The top edge, lo.y, samples v = 1 because the layer's y runs downwards.
    layer_.Fan(baked->picture, {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}}, kUvs, at.tint, true);
    ++counts_.bakedSlices;
    return true;
}

}  // namespace engine
