#pragma once
#include <vector>

#include "engine/core/Picture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

// A picture (or, without one, a plain rectangle) tinted by `color`. A Filled image shows only
// the part given by its fill amount: a horizontal or vertical band growing from one edge, or a
// sector swept around the centre.
class Image final : public Graphic {
public:
    enum class Type { Simple, Filled };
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
    bool preserveAspect = false;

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

private:
    float fillAmount_ = 1;
};

}  // namespace engine::ui
