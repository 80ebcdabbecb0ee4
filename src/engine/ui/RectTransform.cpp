/*
 * Finds where a control lands on screen by climbing its parents on each query. ParentLayout and
 * LayoutOf go up until a Canvas or the top of the tree gives ScreenLayout, and ChildLayout then
 * applies one level's anchors, pivot, scale and rotation at a time on the way back. Results stay
 * in canvas units until a last multiplication by the layout's scale gives pixels;
 * SetScreenPosition and the pointer conversions undo those steps. Separately, parts and ChildRect
 * serve component lookups from a cache that Refresh refills.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::ui {

Vec2 RectTransform::anchoredPosition() const {
    Vec3 p = transform().localPosition();
    return {p.x, p.y};
}

// Only x and y change; the old z is written back so that the object keeps its depth.
void RectTransform::SetAnchoredPosition(Vec2 p) {
    Vec3 old = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, old.z});
}

// The anchors' span adds to sizeDelta: in a parent 800 wide, anchors 0 to 1 with sizeDelta -40
// give a width of 760, and a pivot of 0.5 puts x at -380.
Rect RectTransform::rect() const {
    Vec2 parentSize = ParentLayout().rect.size();
    Vec2 s = (anchorMax - anchorMin) * parentSize + sizeDelta;
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// Solves rect() for sizeDelta with the parent's present size, so a control with spread anchors
// still changes size when its parent does later.
void RectTransform::SetSize(Vec2 size) {
    Vec2 parentSize = ParentLayout().rect.size();
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

RectTransform::Layout RectTransform::ChildLayout(const Layout& parent) const {
    const Rect& pr = parent.rect;
    // The parent's rectangle is measured from the parent's pivot, so its corner must be added: a
    // parent 200 wide with a centred pivot starts at -100, and an anchor of 0.25 lies at -50.
    Vec2 aMin = pr.min() + anchorMin * pr.size();
    Vec2 aMax = pr.min() + anchorMax * pr.size();
    Vec2 s = aMax - aMin + sizeDelta;
    Vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition();

    Layout out;
    out.scale = parent.scale;
    out.rect = {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    // Own coordinates have their origin at the pivot; scale and turn about it.
    const Transform& tr = transform();
    Vec3 sc = tr.localScale();
    Quat q = tr.localRotation();
    // Without a turn or scale the parent's axes carry over and only the origin moves to the pivot.
    if (q.w >= 1.0f && sc.x == 1 && sc.y == 1) {
        out.toCanvas = parent.toCanvas;
        out.toCanvas.origin = parent.toCanvas.Apply(pivotPos);
        return out;
    }
    Affine2 local;
    if (q.w >= 1.0f) {
        local.xAxis = {sc.x, 0};
        local.yAxis = {0, sc.y};
    } else {
        // The turned axes lose their z, so a tilt out of the canvas plane merely shortens or skews
        // the rectangle.
        Vec3 ax = q * Vec3(1, 0, 0);
        Vec3 ay = q * Vec3(0, 1, 0);
        local.xAxis = Vec2(ax.x, ax.y) * sc.x;
        local.yAxis = Vec2(ay.x, ay.y) * sc.y;
    }
    local.origin = pivotPos;
    // The order matters: the control's own scale and turn apply first, then everything above it.
    out.toCanvas = parent.toCanvas * local;
    return out;
}

RectTransform::Layout RectTransform::ScreenLayout(const Screen& screen) {
    // A zero size is raised to 1, which keeps the scale positive and the divisions below finite.
    float h = static_cast<float>(std::max(screen.height, 1));
    float w = static_cast<float>(std::max(screen.width, 1));
    Layout l;
    // The reference canvas always fits: by its height, unless the screen is narrower than the
    // reference's shape, when its width decides and the canvas grows taller instead.
    l.scale = std::min(h / Canvas::kReferenceHeight, w / Canvas::kReferenceWidth);
    // Canvas coordinates have their origin at the bottom-left corner.
    l.rect = {0, 0, w / l.scale, h / l.scale};
    return l;
}

// The Canvas test comes first, so a canvas nested under other controls starts again from the
// screen. An object with neither component is passed over, and its own position and scale do not
// count.
RectTransform::Layout RectTransform::LayoutOf(const GameObject& object) {
    if (object.GetComponent<Canvas>()) return ScreenLayout(object.scene().screen);
    if (auto* rt = object.GetComponent<RectTransform>()) return rt->ComputeLayout();
    if (object.parent()) return LayoutOf(*object.parent());
    return ScreenLayout(object.scene().screen);
}

RectTransform::Layout RectTransform::ParentLayout() const {
    const GameObject& o = gameObject();
    if (o.GetComponent<Canvas>() || !o.parent()) return ScreenLayout(o.scene().screen);
    return LayoutOf(*o.parent());
}

// This recurses through ParentLayout and LayoutOf up to the canvas and stores nothing, so changes
// to any ancestor show in the next call.
RectTransform::Layout RectTransform::ComputeLayout() const {
    if (gameObject().GetComponent<Canvas>()) return ScreenLayout(gameObject().scene().screen);
    return ChildLayout(ParentLayout());
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    Layout l = ComputeLayout();
    const Rect& r = l.rect;
    std::array<Vec2, 4> c{Vec2{r.x, r.y}, Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height},
                          Vec2{r.x + r.width, r.y}};
    for (Vec2& p : c) p = l.toCanvas.Apply(p) * l.scale;
    return c;
}

// A turn or a negative scale can make any corner the lowest, so all four are compared. A 100 by
// 100 square turned by 45 degrees gives a box about 141 wide.
Rect RectTransform::ScreenRect() const {
    auto c = ScreenCorners();
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::FromMinMax(lo, hi);
}

Vec2 RectTransform::ScreenPosition() const {
    Layout l = ComputeLayout();
    return l.toCanvas.origin * l.scale;
}

void RectTransform::SetScreenPosition(Vec2 px) {
    // A canvas takes its layout from the screen alone, so its anchored position has no say in it.
    if (gameObject().GetComponent<Canvas>()) return;
    Layout parent = ParentLayout();
    if (!parent.toCanvas.IsInvertible() || parent.scale <= 0) return;
    // Undoes ChildLayout: at scale 2, pixel 300 is canvas unit 150; with an unscaled parent whose
    // origin is at 100 that is 50 in the parent, from which the anchors' reference point is then
    // taken.
    Vec2 inParent = parent.toCanvas.Inverse().Apply(px / parent.scale);
    const Rect& pr = parent.rect;
    Vec2 aMin = pr.min() + anchorMin * pr.size();
    Vec2 aMax = pr.min() + anchorMax * pr.size();
    Vec2 anchorRef = aMin + (aMax - aMin) * pivot;
    SetAnchoredPosition(inParent - anchorRef);
}

bool RectTransform::ScreenToNormalized(Vec2 px, Vec2& normalized) const {
    Layout l = ComputeLayout();
    // On failure `normalized` keeps its old value; the size tests prevent a division by zero
    // below.
    if (!l.toCanvas.IsInvertible() || l.rect.width == 0 || l.rect.height == 0) return false;
    Vec2 local = l.toCanvas.Inverse().Apply(px / l.scale);
    normalized = (local - l.rect.min()) / l.rect.size();
    return true;
}

Vec2 RectTransform::ScreenDeltaToAnchored(Vec2 pixelDelta) const {
    Layout parent = ParentLayout();
    if (!parent.toCanvas.IsInvertible() || parent.scale <= 0) return {0, 0};
    // A movement has no origin, so only the linear part applies: at canvas scale 2 under a parent
    // scaled by 0.5, 10 pixels are 5 canvas units and 10 anchored units.
    return parent.toCanvas.Inverse().ApplyLinear(pixelDelta / parent.scale);
}

float RectTransform::CanvasScale() const { return ComputeLayout().scale; }

RectTransform::Parts RectTransform::FindParts(const GameObject& o) {
    // The classes are final, so the exact type is enough and much cheaper than a cast each.
    Parts p;
    // The first component of each kind wins. A subclass would not match these exact type tests, so
    // they rely on the classes staying final.
    for (const auto& owned : o.components()) {
        Component* c = owned.get();
        const std::type_info& t = typeid(*c);
        if (t == typeid(RectTransform)) {
            if (!p.rect) p.rect = static_cast<RectTransform*>(c);
        } else if (t == typeid(Image)) {
            if (!p.image) p.image = static_cast<Image*>(c);
        } else if (t == typeid(Text)) {
            if (!p.text) p.text = static_cast<Text*>(c);
        } else if (t == typeid(DisplayGroup)) {
            if (!p.group) p.group = static_cast<DisplayGroup*>(c);
        } else if (t == typeid(Canvas)) {
            if (!p.canvas) p.canvas = static_cast<Canvas*>(c);
        }
    }
    return p;
}

// Components are freed only with their object, so the pointers kept here live as long as this
// one does; a change of the generation or of the children list sends us looking again.
void RectTransform::Refresh() const {
    const GameObject& o = gameObject();
    parts_ = FindParts(o);
    const auto& children = o.children();
    childRects_.resize(children.size());
    for (std::size_t i = 0; i < children.size(); ++i)
        childRects_[i] = {children[i], FindParts(*children[i]).rect};
    // The counter starts at 1 and this copy at 0, so the first lookup on a new object refreshes.
    cachedGeneration_ = detail::partsGeneration;
}

const RectTransform::Parts& RectTransform::parts() const {
    // Comparing the number of children is enough here, since parts_ depends on this object's
    // components alone.
    if (cachedGeneration_ != detail::partsGeneration || childRects_.size() != gameObject().children().size()) Refresh();
    return parts_;
}

RectTransform* RectTransform::ChildRect(std::size_t i) const {
    const auto& children = gameObject().children();
    if (i >= children.size()) return nullptr;
    // The child itself is compared too: swapping two children leaves both the count and the
    // generation unchanged, yet slot i would hold the wrong one.
    if (cachedGeneration_ != detail::partsGeneration || childRects_.size() != children.size() ||
        childRects_[i].first != children[i])
        Refresh();
    return childRects_[i].second;
}

}  // namespace engine::ui
