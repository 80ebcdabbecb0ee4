#pragma once
#include <vector>

#include "engine/core/Picture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

// A picture (or, without one, a plain rectangle) tinted by `color`. A Filled image shows only
// the part given by its fill amount: a horizontal or vertical band growing from one edge, or a
// sector swept around the centre. A Sliced image keeps its picture's borders at a fixed size
// and stretches only the middle, so rounded corners stay round at any size.
class Image final : public Graphic {
public:
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
    // Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.

    PicturePtr picture;
    // Shown instead of `picture` while set (a button's pressed-state picture).
    PicturePtr overridePicture;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;  // not for sliced images
    // Sliced: the borders in picture pixels, and the layout units one picture pixel of a border
    // takes on screen. A rectangle too small for its borders shrinks them in proportion.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    Border border;
    float borderScale = 1;
    bool fillCenter = true;  // off: only the frame is drawn (an outline)
    // A plain image (no picture, Simple) that hides the 3D view under it (a banner strip, a
    // full-screen ad): while it is shown at full opacity right across the bottom or top of the
    // screen, the 3D view need not be drawn in the rows it covers.
    bool coversScene = false;

    // An enabled image is in its UI system's list (UiSystem::images).
    void OnEnable() override;
    void OnDisable() override;

    // One convex fan to draw (triangles p0, pi, pi+1): points in fractions of the drawn
    // rectangle (0..1, origin bottom-left) and the picture coordinates of each point.
    struct Piece {
        std::vector<Vec2> points;
        std::vector<Vec2> uvs;
    };

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1; not a number reads as 0

    const PicturePtr& activePicture() const { return overridePicture ? overridePicture : picture; }
    // Sizes the rectangle to the picture's pixels (as layout units); nothing without a picture.
    void SetNativeSize();
    // The part of `area` the picture is drawn in: all of it, or with preserveAspect the largest
    // centred rectangle of the picture's proportions.
    Rect DrawRect(const Rect& area) const;
    // The visible part as a triangle fan (triangles p0, pi, pi+1) in fractions of the rectangle
    // (0..1, origin bottom-left). Simple images and full fills give the whole rectangle; an
    // empty fill gives no points.
    std::vector<Vec2> FillShape() const;
    // What to draw for a rectangle of `size` layout units: the fill shape as one piece, or for a
    // sliced image with a picture up to nine quads (corners, edges, middle).
    std::vector<Piece> Pieces(Vec2 size) const;

private:
    float fillAmount_ = 1;
};

}  // namespace engine::ui
