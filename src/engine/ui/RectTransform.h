#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/PartsTracker.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
struct Screen;
}

namespace engine::ui {

class Canvas;
class DisplayGroup;
class Image;
class Text;

// Where a control sits, worked out from its parent's rectangle (layout units, origin at the
// canvas's bottom-left). The anchors are fractions of the parent's rectangle; the pivot is the
// fraction of this rectangle that the anchored position places.
//
// The anchored position is the object's local position (x, y): setting one sets the other, so
// game code that moves a control through its transform moves it on the screen. The local scale
// and the rotation about z scale and turn the rectangle (and its children) about the pivot.
class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};  // the size beyond the anchors' span, layout units

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);

    // This rectangle's own extent around its pivot (x, y = the lower-left corner relative to
    // the pivot), before scale and rotation.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // Changes sizeDelta so that rect() gets this size with the current anchors.
    void SetSize(Vec2 size);
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
    // Anchors and size at once for a full-size child of the parent.
    void Stretch();

    // In screen pixels, origin bottom-left: the bounding box, the four corners (bottom-left,
    // top-left, top-right, bottom-right) and the pivot.
    Rect ScreenRect() const;
    std::array<Vec2, 4> ScreenCorners() const;
    Vec2 ScreenPosition() const;
    // Moves the control (through its anchored position) so that its pivot is at this pixel.
    void SetScreenPosition(Vec2 px);
    // The point of this rectangle under a screen pixel, as fractions of it (0..1 inside); false
    // when the rectangle has collapsed (scale 0).
    bool ScreenToNormalized(Vec2 px, Vec2& normalized) const;
    // A movement in screen pixels expressed in the units of the anchored position.
    Vec2 ScreenDeltaToAnchored(Vec2 pixelDelta) const;
    // Pixels per layout unit of the canvas this control is on.
    float CanvasScale() const;

    // Where a control's rectangle lands: `toCanvas` maps this control's own coordinates (those of
    // `rect`) to canvas layout units, and `scale` takes canvas units to screen pixels.
    struct Layout {
        Affine2 toCanvas;
        Rect rect;
        float scale = 1;
    };
    // The layout of a child with these settings inside a parent's layout.
    Layout ChildLayout(const Layout& parent) const;
    Layout ComputeLayout() const;
    // The layout that an object's children are placed in: its own rectangle, or, for an
    // object without a RectTransform, its parent's (or the screen's at the top).
    static Layout LayoutOf(const GameObject& object);
    static Layout ScreenLayout(const Screen& screen);

    // The screen-layer components on one object (enabled or not), found in one pass.
    struct Parts {
        RectTransform* rect = nullptr;
        Canvas* canvas = nullptr;
        DisplayGroup* group = nullptr;
        Image* image = nullptr;
        Text* text = nullptr;
    };
    static Parts FindParts(const GameObject& object);
    // The same, kept between calls (walks over the canvas use these).
    const Parts& parts() const;
    // The RectTransform of child i of this object (null if it has none), kept between calls.
    RectTransform* ChildRect(std::size_t i) const;

private:
    Layout ParentLayout() const;
    void Refresh() const;

    mutable unsigned cachedGeneration_ = 0;
    mutable Parts parts_;
    mutable std::vector<std::pair<const GameObject*, RectTransform*>> childRects_;
    detail::PartsTracker tracker_;
};

}  // namespace engine::ui
