#include "engine/render/ImagePlanner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathHelpers.h"

namespace engine {

namespace {

using Kind = ImagePlan::Kind;
constexpr float kTriangle = DrawingCosts::kPixelsPerTriangle;
constexpr int kCells = DrawingCosts::kCells;

ImagePlan Of(Kind kind) {
    ImagePlan p;
    p.kind = kind;
    return p;
}

}  // namespace

ImagePlan ImagePlanner::Plan(const Image& image) {
    if (image.alpha <= 0 || image.empty) return Of(Kind::Skip);
    if (!image.picture) {
        // Nothing to blend with at full opacity: the fill is drawn over what is under it.
        ImagePlan p = Of(Kind::Fill);
        p.opaque = image.alpha >= 1 && driver.shortcuts;
        return p;
    }
    if (!driver.SoftwareShortcuts()) return Of(Kind::Pieces);
    if (image.sliced && image.upright) return Of(Kind::Baked);
    if (image.wholePicture) return PlanWhole(image);
    return Of(Kind::Pieces);
}

ImagePlan ImagePlanner::PlanWhole(const Image& image) {
    const float plain = image.pixels + kTriangle * 2;
    if (image.picture->soft) {
        // Every cell two triangles of interpolated colour: worth it over a large part of the screen.
        const float coarse = kTriangle * 2 * kCells * kCells + image.pixels * DrawingCosts::kShadedPixel;
        if (coarse < plain) return Of(Kind::Coarse);
    }
    const PictureFacts::ClearParts* clear = facts_.Clear(image.picture);
    if (!clear || clear->clearCount == 0) return Of(Kind::Pieces);
    // Leaving out the clear parts pays only where it leaves out many pixels for each triangle it
    // adds. So a ring is drawn as the band between two polygons round its hole, a vignette as the
    // runs of its cells that show, and a disc whole.
    const float runs = image.pixels * (1 - static_cast<float>(clear->clearCount) / (kCells * kCells)) +
                       kTriangle * 2 * static_cast<float>(clear->runs);
    const ImagePlan::Band band = clear->inner > 0 ? CheapestBand(clear->inner, clear->outer, image.pixels) : ImagePlan::Band{};
    const float ring = band.sides ? band.area * image.pixels + kTriangle * 2 * static_cast<float>(band.sides) : plain;
    if (ring < std::min(plain, runs)) {
        ImagePlan p = Of(Kind::RingBand);
        p.band = band;
        return p;
    }
    if (plain <= runs) return Of(Kind::Pieces);
    ImagePlan p = Of(Kind::CellRuns);
    p.clear = clear;
    return p;
}

ImagePlan::Band ImagePlanner::CheapestBand(float inner, float outer, float pixels) {
    ImagePlan::Band best;
    float bestCost = 0;
    for (int sides : {8, 12, 16, 24, 32}) {
        // The outer polygon round the outer circle, the inner one within the inner circle.
        const float half = math::kPi / static_cast<float>(sides);
        ImagePlan::Band b{sides, inner, outer / std::cos(half), 0};
        b.area = static_cast<float>(sides) / 8 * std::sin(2 * half) * (b.outer * b.outer - b.inner * b.inner);
        const float cost = b.area * pixels + kTriangle * 2 * static_cast<float>(sides);
        if (best.sides == 0 || cost < bestCost) best = b, bestCost = cost;
    }
    return best;
}

}  // namespace engine
