#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Picture.h"
#include "engine/gl/ScreenLayer.h"
#include "engine/gl/SliceBakes.h"
#include "engine/render/DrawingDriver.h"
#include "engine/render/ImagePlanner.h"
#include "engine/ui/Image.h"

namespace engine {

class Camera;
class Scene;
namespace ui {
struct UiElement;
}

// The screen images and texts of every canvas, in the UI system's draw order, faded by their
// display groups, onto the screen layer; the cameras placed among the canvases are drawn
// between them through the frame's own camera drawing. Each image is drawn as its ImagePlanner
// plan says.
class CanvasPass {
public:
    explicit CanvasPass(ScreenLayer& layer) : layer_(layer) {}

    // A plain strip the frame's clear has laid already, with the rows it holds at the bottom
    // and the top of the window.
    struct Strip {
        const ui::Image* image;
        int bottom, top;
    };
    struct Frame {
        int width = 0, height = 0;
        DrawingDriver driver;
        // The cameras with a canvasOrder, in the order they come up among the canvases.
        std::vector<const Camera*> between;
        std::function<void(const Camera&)> drawCamera;
        std::vector<Strip> laid;
    };
    struct Counts {
        int ringBands = 0;    // screen images drawn as the band round their clear middle
        int bakedSlices = 0;  // sliced screen images drawn as one baked quad (SliceBakes)
        int coarse = 0;       // soft pictures drawn from their colours at the cells' corners
    };

    void Draw(const Scene& scene, Frame frame);
    const Counts& lastFrame() const { return counts_; }
    void Sweep();
    const ImagePlanner& planner() const { return planner_; }

private:
    // Where an image's picture lands: the element's corners (canvas pixels, bottom-up) and the
    // part of its rectangle the picture takes (smaller with preserveAspect).
    struct Placement {
        std::array<Vec2, 4> corners;  // bottom-left, top-left, top-right, bottom-right
        Vec2 ex, ey;                  // the rectangle's edges from corner 0
        Vec2 f0, fs;                  // the picture's area as fractions of the rectangle
        Color tint;
        float height;  // the window's, in pixels
        Vec2 size;     // the rectangle's, in layout units
        // A point given in fractions of the picture's area, in screen pixels from the top.
        Vec2 At(Vec2 f) const {
            const Vec2 g = f0 + f * fs;
            const Vec2 p = corners[0] + ex * g.x + ey * g.y;
            return {p.x, height - p.y};
        }
    };
    // Draws every waiting camera that belongs under a canvas of `order` (all of them without one).
    void CamerasBelow(std::optional<int> order);
    // Clips what is drawn out of the rows of the strips still to come.
    void ClipToLaid();
    void DrawElement(const ui::UiElement& e);
    Placement Place(const ui::UiElement& e, const ui::Image& image, float alpha) const;
    void DrawImage(const ui::UiElement& e, const ui::Image& image, float alpha);
    // The image's plan and what it is made from; `pieces` what the image has to draw.
    ImagePlan PlanImage(const ui::Image& image, const Placement& at, const std::vector<ui::Image::Piece>& pieces,
                        ImagePlanner::Image& shown);
    void DrawText(const ui::UiElement& e, float alpha);
    void Fan(const ui::Image& image, const Placement& at, const std::vector<Vec2>& shape, const std::vector<Vec2>& uvs,
             bool opaque = false);
    // A sliced image as its one baked quad, once SliceBakes has it; false: draw it otherwise.
    bool DrawBakedSlices(const ui::Image& image, const std::vector<ui::Image::Piece>& pieces, const Placement& at);
    void DrawCoarse(const ui::Image& image, const Placement& at);
    void DrawBand(const ui::Image& image, const Placement& at, const ImagePlan::Band& band);
    void DrawCellRuns(const ui::Image& image, const Placement& at, const std::vector<bool>& clear);

    ScreenLayer& layer_;
    SliceBakes sliceBakes_;
    std::vector<SliceBakes::Slice> sliceScratch_;
    ImagePlanner planner_;
    std::vector<Vec2> points_;
    Counts counts_;
    // This frame's: what Draw was given, the next camera among the canvases, and whether the
    // screen layer clips to the laid strips.
    Frame frame_;
    std::size_t next_ = 0;
    bool clipped_ = false;
};

}  // namespace engine
