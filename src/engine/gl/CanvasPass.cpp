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
    std::vector<Vec2> out;
    for (int edge = 0; edge < 4; ++edge) {
        const int axis = edge % 2;
        const float bound = edge < 2 ? 0.0f : 1.0f, side = edge < 2 ? 1.0f : -1.0f;  // inside: side * (p - bound) >= 0
        out.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            const float da = side * (a[axis] - bound), db = side * (b[axis] - bound);
            if (da >= 0) out.push_back(a);
            if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
        }
        polygon.swap(out);
    }
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void CanvasPass::Draw(const Scene& scene, Frame frame) {
    counts_ = {};
    sliceBakes_.BeginFrame();
    frame_ = std::move(frame);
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
    CamerasBelow(std::nullopt);
    frame_.drawCamera = nullptr;
}

void CanvasPass::Sweep() {
    std::erase_if(clearCells_, [](const auto& kv) { return kv.second.source.expired(); });
    std::erase_if(coarse_, [](const auto& kv) { return kv.second.source.expired(); });
}

void CanvasPass::CamerasBelow(std::optional<int> order) {
    bool flushed = false;
    const auto& between = frame_.between;
    while (next_ < between.size() && (!order || *between[next_]->canvasOrder < *order)) {
        if (!flushed) layer_.Flush();
        flushed = true;
        frame_.drawCamera(*between[next_++]);
    }
}

void CanvasPass::ClipToLaid() {
    if (clipped_) layer_.PopClip();
    clipped_ = !frame_.laid.empty();
    if (!clipped_) return;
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
    if (img && std::erase_if(frame_.laid, [img](const Strip& s) { return s.image == img; }) > 0) {
        ClipToLaid();
        img = nullptr;
    }
    if (img) DrawImage(e, *img, alpha);
    DrawText(e, alpha);
}

void CanvasPass::DrawImage(const ui::UiElement& e, const ui::Image& img, float alpha) {
    Placement at;
    at.corners = e.corners;
    at.ex = at.corners[3] - at.corners[0];
    at.ey = at.corners[1] - at.corners[0];
    at.tint = img.color;
    at.tint.a *= alpha;
    at.height = static_cast<float>(frame_.height);
    const ui::Rect whole(0, 0, glm::length(at.ex), glm::length(at.ey));
    const ui::Rect area = img.DrawRect(whole);
    at.f0 = Vec2(whole.width > 0 ? area.x / whole.width : 0, whole.height > 0 ? area.y / whole.height : 0);
    at.fs = Vec2(whole.width > 0 ? area.width / whole.width : 1, whole.height > 0 ? area.height / whole.height : 1);
    const float units = e.layout.scale > 0 ? 1 / e.layout.scale : 0;

    const std::vector<ui::Image::Piece> pieces = img.Pieces(Vec2(whole.width, whole.height) * units);
    if (img.type == ui::Image::Type::Sliced && at.ex.y == 0 && at.ey.x == 0 && DrawBakedSlices(img, pieces, at)) return;
    const bool wholePicture = pieces.size() == 1 && pieces[0].points.size() == 4 && pieces[0].points[0] == Vec2(0, 0) &&
                              pieces[0].points[2] == Vec2(1, 1) && pieces[0].uvs == pieces[0].points;
    if (wholePicture && img.coarse && img.activePicture()) return DrawCoarse(img, at);
    const ClearCellsEntry* cells = wholePicture ? ClearCells(img.activePicture()) : nullptr;
    const std::vector<bool>* clear = cells ? &cells->cells : nullptr;
    if (cells) {
        // Leaving out the clear parts pays only where it leaves out many pixels for each
        // triangle it adds: a software rasteriser charges a small triangle about as much
        // as a hundred pixels read from a texture and blended. So a ring is drawn as the
        // band between two polygons round its hole, a vignette as the runs of its cells
        // that show, and a disc whole.
        const float pixels = std::abs(at.ex.x * at.ey.y - at.ex.y * at.ey.x) * at.fs.x * at.fs.y;
        const float plain = pixels + kPixelsPerTriangle * 2.0f;
        const float runs = pixels * (1 - static_cast<float>(cells->clearCount) / (kCells * kCells)) +
                           kPixelsPerTriangle * 2.0f * static_cast<float>(cells->runs);
        const Band band = cells->inner > 0 ? CheapestBand(cells->inner, cells->outer, pixels) : Band{};
        const float ring = band.sides ? band.area * pixels + kPixelsPerTriangle * 2.0f * band.sides : plain;
        if (ring < std::min(plain, runs)) return DrawBand(img, at, band);
        if (plain <= runs) clear = nullptr;
    }
    if (clear) return DrawCellRuns(img, at, *clear);
    for (const ui::Image::Piece& piece : pieces) Fan(img, at, piece.points, piece.uvs);
}

void CanvasPass::Fan(const ui::Image& image, const Placement& at, const std::vector<Vec2>& shape,
                     const std::vector<Vec2>& uvs) {
    points_.clear();
    for (Vec2 f : shape) points_.push_back(at.At(f));
    layer_.Fan(image.activePicture(), points_, uvs, at.tint);
}

void CanvasPass::DrawCoarse(const ui::Image& image, const Placement& at) {
    const std::vector<Color>& grid = CoarseColours(image.activePicture());
    const float step = 1.0f / kCells;
    auto corner = [&](int x, int y) { return at.At(Vec2(x * step, y * step)); };
    auto colour = [&](int x, int y) {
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
}

void CanvasPass::DrawBand(const ui::Image& image, const Placement& at, const Band& band) {
    std::vector<Vec2> quad(4);
    auto onPolygon = [](float r, int i, int n) {
        const float a = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(n);
        return Vec2(0.5f + 0.5f * r * std::cos(a), 0.5f + 0.5f * r * std::sin(a));
    };
    for (int i = 0; i < band.sides; ++i) {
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
        const Vec2 topLeft(line.left, h - line.top);
        if (text->effect != ui::Text::Effect::None)
            layer_.TextBacking(topLeft, line.text, size,
                               Color(text->effectColor.r, text->effectColor.g, text->effectColor.b,
                                     text->effectColor.a * alpha),
                               text->effectDistance * unit, text->effect == ui::Text::Effect::Outline);
        if (text->bold)
            layer_.BoldText(topLeft, line.text, size, col, std::max(1.0f, size / 30));
        else
            layer_.Text(topLeft, line.text, size, col);
    }
}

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
        s.uvMin = Vec2(a.x <= b.x ? ua.x : ub.x, a.y <= b.y ? ua.y : ub.y);
        s.uvMax = Vec2(a.x <= b.x ? ub.x : ua.x, a.y <= b.y ? ub.y : ua.y);
        sliceScratch_.push_back(s);
    }
    const SliceBakes::Baked* baked = sliceBakes_.Get(image.activePicture(), sliceScratch_);
    if (!baked) return false;
    const Vec2 lo = baked->min, hi = baked->max;
    static const std::vector<Vec2> kUvs = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    layer_.Fan(baked->picture, {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}}, kUvs, at.tint, true);
    ++counts_.bakedSlices;
    return true;
}

const CanvasPass::ClearCellsEntry* CanvasPass::ClearCells(const PicturePtr& picture) {
    if (picture) picture->Paint();
    if (!picture || picture->width <= 0 || picture->height <= 0 ||
        picture->rgba.size() < static_cast<std::size_t>(picture->width) * picture->height * 4)
        return nullptr;
    ClearCellsEntry& e = clearCells_[picture.get()];
    if (e.version != picture->version || e.source.expired() || e.source.lock() != picture) {
        e.source = picture;
        e.version = picture->version;
        e.cells.assign(kCells * kCells, false);
        e.clearCount = e.runs = 0;
        const int w = picture->width, h = picture->height;
        float nearest = 2, farthest = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (picture->rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] == 0) continue;
                const float r = std::hypot((x + 0.5f) * 2 / w - 1, (y + 0.5f) * 2 / h - 1);
                nearest = std::min(nearest, r);
                farthest = std::max(farthest, r);
            }
        // Two texels of margin: the one the filter reaches into, and one for the texel's own size.
        const float margin = 4.0f / static_cast<float>(std::min(w, h));
        e.inner = std::max(nearest - margin, 0.0f);
        e.outer = farthest + margin;
        for (int cy = 0; cy < kCells; ++cy)
            for (int cx = 0; cx < kCells; ++cx) {
                // Every texel the linear filter may read for the cell's pixels, one more each way.
                const int x0 = std::max(cx * w / kCells - 2, 0), x1 = std::min((cx + 1) * w / kCells + 1, w - 1);
                const int t0 = std::max(cy * h / kCells - 2, 0), t1 = std::min((cy + 1) * h / kCells + 1, h - 1);
                bool clear = true;
                for (int t = t0; t <= t1 && clear; ++t) {
                    const int row = h - 1 - t;  // v runs up, the picture's rows down
                    for (int x = x0; x <= x1 && clear; ++x)
                        clear = picture->rgba[(static_cast<std::size_t>(row) * w + x) * 4 + 3] == 0;
                }
                e.cells[cy * kCells + cx] = clear;
                e.clearCount += clear ? 1 : 0;
                if (!clear && (cx == 0 || e.cells[cy * kCells + cx - 1])) ++e.runs;
            }
    }
    return e.clearCount > 0 ? &e : nullptr;
}

CanvasPass::Band CanvasPass::CheapestBand(float inner, float outer, float pictureArea) {
    Band best;
    float bestCost = 0;
    for (int sides : {8, 12, 16, 24, 32}) {
        // The outer polygon round the outer circle, the inner one within the inner circle.
        const float half = math::kPi / static_cast<float>(sides);
        Band b{sides, inner, outer / std::cos(half), 0};
        b.area = static_cast<float>(sides) / 8 * std::sin(2 * half) * (b.outer * b.outer - b.inner * b.inner);
        const float cost = b.area * pictureArea + kPixelsPerTriangle * 2.0f * static_cast<float>(sides);
        if (best.sides == 0 || cost < bestCost) best = b, bestCost = cost;
    }
    return best;
}

const std::vector<Color>& CanvasPass::CoarseColours(const PicturePtr& picture) {
    picture->Paint();
    CoarseEntry& e = coarse_[picture.get()];
    if (e.version == picture->version && !e.source.expired() && e.source.lock() == picture) return e.colours;
    e.source = picture;
    e.version = picture->version;
    e.colours.assign((kCells + 1) * (kCells + 1), Color::Clear());
    const int w = picture->width, h = picture->height;
    if (w <= 0 || h <= 0 || picture->rgba.size() < static_cast<std::size_t>(w) * h * 4) return e.colours;
    auto texel = [&](int x, int t) {  // t counts up from the bottom row, as v does
        x = std::clamp(x, 0, w - 1);
        t = std::clamp(t, 0, h - 1);
        const std::uint8_t* p = &picture->rgba[(static_cast<std::size_t>(h - 1 - t) * w + x) * 4];
        return Color::FromBytes(p[0], p[1], p[2], p[3]);
    };
    // What the linear filter would read at each cell corner.
    for (int cy = 0; cy <= kCells; ++cy)
        for (int cx = 0; cx <= kCells; ++cx) {
            const float fx = static_cast<float>(cx) * w / kCells - 0.5f, fy = static_cast<float>(cy) * h / kCells - 0.5f;
            const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
            const float tx = fx - x0, ty = fy - y0;
            e.colours[cy * (kCells + 1) + cx] =
                Mix(Mix(texel(x0, y0), texel(x0 + 1, y0), tx), Mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), tx), ty);
        }
    return e.colours;
}

}  // namespace engine
