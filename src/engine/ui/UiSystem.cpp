#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollContent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// Components that are not live are passed over, so a disabled control lets the search go on to its
// ancestors. A null start gives null.
template <class Iface>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<Iface*>(c.get())) return o;
    return nullptr;
}

// Runs fn on every live component of `target` with the interface. Listeners may change the
// object (add components, switch it off), so the list is taken first and rechecked per call.
template <class Iface, class Fn>
void Send(GameObject* target, Fn&& fn) {
    if (!target) return;
    std::vector<Ref<Component>> found;
    for (const auto& c : target->components())
        if (c->isActiveAndEnabled() && dynamic_cast<Iface*>(c.get())) found.emplace_back(c.get());
    for (const Ref<Component>& r : found) {
        Component* c = r.get();
        if (c && c->isActiveAndEnabled()) fn(*dynamic_cast<Iface*>(c));
    }
}

// Uses the same corner order as RectTransform::ScreenCorners, but starts from a layout the walk
// already has.
std::array<Vec2, 4> CornersOf(const RectTransform::Layout& l) {
    const Rect& r = l.rect;
    std::array<Vec2, 4> c{Vec2{r.x, r.y}, Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height},
                          Vec2{r.x + r.width, r.y}};
    for (Vec2& p : c) p = l.toCanvas.Apply(p) * l.scale;
    return c;
}

Rect Bounds(const std::array<Vec2, 4>& c) {
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::FromMinMax(lo, hi);
}

// Brings the pixel into the control's own coordinates, so a turned control is tested by its true
// shape and not its bounding box. At scale 2 with an unscaled map whose origin is (100, 100),
// pixel (240, 220) becomes (120, 110), then (20, 10), which lies inside a 100 by 100 rectangle
// centred on its pivot.
bool Hits(const RectTransform::Layout& l, Vec2 px) {
    Vec2 p = px / l.scale;
    const Affine2& m = l.toCanvas;
    if (m.IsAxisAligned()) {
        // A control scaled to zero cannot be hit, and dividing by its axis would fail.
        if (m.xAxis.x == 0 || m.yAxis.y == 0) return false;
        p = {(p.x - m.origin.x) / m.xAxis.x, (p.y - m.origin.y) / m.yAxis.y};
    } else {
        if (!m.IsInvertible()) return false;
        p = m.Inverse().Apply(p);
    }
    return l.rect.Contains(p);
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene) {}

UiSystem& UiSystem::Ensure(Scene& scene) {
    if (auto* ui = scene.GetSystem<UiSystem>()) return *ui;
    return scene.AddSystem<UiSystem>(scene);
}

void UiSystem::Register(Canvas* canvas) {
    // Registering twice keeps one entry, so a canvas is not walked twice.
    for (const auto& c : canvases_)
        if (c.get() == canvas) return;
    canvases_.emplace_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
    // Entries whose canvas has gone are swept out along with the given one.
    std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.get() == canvas; });
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
    std::vector<Canvas*> out;
    for (const auto& r : canvases_) {
        Canvas* c = r.get();
        if (c && c->isActiveAndEnabled()) out.push_back(c);
    }
    // Later in this order means drawn on top. The sequence settles equal sort orders, which
    // std::sort alone would leave in no fixed order.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->sequence() < b->sequence();
    });
    return out;
}

namespace {

// Depth-first visit of one canvas tree; fn(element) returns false to skip the element's children.
template <class Fn>
struct Walker {
    Fn& fn;
    const Canvas* canvas;
    bool includeHidden;
    bool forInput;

    // Layout and group state come down from the parent, so placing an element takes one step
    // instead of a climb through its ancestors.
    void Visit(const GameObject& o, const RectTransform* rt, const RectTransform::Layout& parentLayout,
               const GroupState& parentGroup, int depth) {
        const RectTransform::Parts parts = rt ? rt->parts() : RectTransform::FindParts(o);
        if (depth > 0 && parts.canvas) return;  // drawn as a root of its own
        UiElement e;
        e.group = parentGroup;
        if (parts.group && parts.group->enabled()) e.group.Combine(*parts.group);
        // Leaves out the whole subtree, not just this element.
        if (!includeHidden && e.group.alpha <= 0) return;
        if (forInput && !(e.group.interactable && e.group.blocksInput)) return;
        e.object = const_cast<GameObject*>(&o);
        e.rect = parts.rect;
        e.canvas = canvas;
        e.depth = depth;
        // The root takes the screen's layout whatever its own RectTransform says, in line with
        // ComputeLayout.
        e.layout = (depth == 0 || !parts.rect) ? parentLayout : parts.rect->ChildLayout(parentLayout);
        // A disabled graphic is reported as null, but the element and its children are still
        // visited.
        e.image = parts.image && parts.image->enabled() ? parts.image : nullptr;
        e.text = parts.text && parts.text->enabled() ? parts.text : nullptr;
        if (!fn(e)) return;
        const auto& children = o.children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            const GameObject* child = children[i];
            if (!child->activeInHierarchy() || child->IsDestroyed()) continue;
            // With a RectTransform here the child's is taken from the kept list; otherwise the
            // child's components are searched on each walk.
            Visit(*child, parts.rect ? parts.rect->ChildRect(i) : RectTransform::FindParts(*child).rect, e.layout,
                  e.group, depth + 1);
        }
    }
};

}  // namespace

// Visits the canvases' trees in draw order. forInput prunes subtrees that cannot take input.
template <class Fn>
void UiSystem::Walk(Fn&& fn, bool includeHidden, bool forInput) const {
    RectTransform::Layout screen = RectTransform::ScreenLayout(scene_.screen);
    for (Canvas* canvas : SortedCanvases()) {
        const GameObject& root = canvas->gameObject();
        GroupState start;
        // A canvas nested under other objects is walked as its own root, so the groups above it
        // have to be gathered here.
        if (root.parent()) start = EffectiveGroupState(*root.parent());
        Walker<Fn> w{fn, canvas, includeHidden, forInput};
        w.Visit(root, root.GetComponent<RectTransform>(), screen, start, 0);
    }
}

void UiSystem::ForEachElement(const std::function<void(const UiElement&)>& fn, bool includeHidden) const {
    Walk(
        [&](UiElement& e) {
            // Corners and bounds are worked out for this caller alone; other walks do without
            // them.
            e.corners = CornersOf(e.layout);
            e.screenRect = Bounds(e.corners);
            fn(e);
            return true;
        },
        includeHidden, false);
}

std::vector<UiElement> UiSystem::DrawList() const {
    std::vector<UiElement> out;
    // Elements are copied because the one passed in lasts only for its visit.
    ForEachElement([&](const UiElement& e) { out.push_back(e); });
    return out;
}

// Gives the object's name with its text, in draw order. Empty texts are listed too.
std::vector<std::pair<std::string, std::string>> UiSystem::VisibleTexts() const {
    std::vector<std::pair<std::string, std::string>> out;
    Walk(
        [&](UiElement& e) {
            if (e.text) out.emplace_back(e.object->name, e.text->text);
            return true;
        },
        false, false);
    return out;
}

// Unlike Walk, this also goes through inactive objects and canvases, so a group that is switched
// off is listed with its shown flag false.
std::vector<UiSystem::GroupInfo> UiSystem::DisplayGroups() const {
    std::vector<GroupInfo> out;
    std::vector<const GameObject*> roots;
    for (const auto& r : canvases_)
        if (Canvas* c = r.get()) roots.push_back(&c->gameObject());
    std::function<void(GameObject*)> visit = [&](GameObject* o) {
        if (o->IsDestroyed()) return;
        if (o->GetComponent<DisplayGroup>()) out.push_back({o, IsShown(*o)});
        for (GameObject* child : o->children())
            if (std::find(roots.begin(), roots.end(), child) == roots.end()) visit(child);  // a root is listed on its own
    };
    for (const GameObject* root : roots) visit(const_cast<GameObject*>(root));
    return out;
}

std::vector<UiElement> UiSystem::TappableControls() const {
    std::vector<UiElement> out;
    Walk(
        [&](UiElement& e) {
            if (!e.group.interactable || !e.group.blocksInput) return true;
            const auto* selectable = e.object->GetComponent<Selectable>();
            const auto* scroll = e.object->GetComponent<ScrollContent>();
            const bool control = (selectable && selectable->enabled() && selectable->IsInteractable()) ||
                                 (scroll && scroll->enabled());
            if (!control) return true;
            e.corners = CornersOf(e.layout);
            e.screenRect = Bounds(e.corners);
            out.push_back(e);
            return true;
        },
        false, false);
    std::erase_if(out, [this](const UiElement& e) {
        for (const GameObject* o = Raycast(e.screenRect.center()); o; o = o->parent())
            if (o == e.object) return false;
        return true;
    });
    return out;
}

namespace {

// Hit testing visits the tree in reverse draw order (later children first, a parent after its
// children) and stops at the first hit, which is then the topmost one.
struct HitWalker {
    Vec2 px;
    GameObject* found = nullptr;

    // The group is taken by value, so combining it here does not reach the siblings.
    bool Visit(const GameObject& o, const RectTransform* rt, const RectTransform::Layout& parentLayout,
               GroupState group, int depth) {
        const RectTransform::Parts parts = rt ? rt->parts() : RectTransform::FindParts(o);
        if (depth > 0 && parts.canvas) return false;
        if (parts.group && parts.group->enabled()) group.Combine(*parts.group);
        if (group.alpha <= 0 || !group.interactable || !group.blocksInput) return false;
        // Either graphic is enough to make the object a target; without one it can still lead to a
        // child that is hit.
        bool target = (parts.image && parts.image->enabled() && parts.image->raycastTarget) ||
                      (parts.text && parts.text->enabled() && parts.text->raycastTarget);
        const auto& children = o.children();
        if (!target && children.empty()) return false;  // a bare label: no need to place it
        RectTransform::Layout layout = (depth == 0 || !parts.rect) ? parentLayout : parts.rect->ChildLayout(parentLayout);
        // Testing before the decrement lets the unsigned index end at 0 without wrapping. Children
        // are tried even when the pixel is outside this object, since they may stick out of its
        // rectangle.
        for (std::size_t i = children.size(); i-- > 0;) {
            const GameObject* child = children[i];
            if (!child->activeInHierarchy() || child->IsDestroyed()) continue;
            if (Visit(*child, parts.rect ? parts.rect->ChildRect(i) : RectTransform::FindParts(*child).rect, layout,
                      group, depth + 1))
                return true;
        }
        if (target && Hits(layout, px)) {
            found = const_cast<GameObject*>(&o);
            return true;
        }
        return false;
    }
};

}  // namespace

GameObject* UiSystem::Raycast(Vec2 px) const {
    RectTransform::Layout screen = RectTransform::ScreenLayout(scene_.screen);
    std::vector<Canvas*> canvases = SortedCanvases();
    HitWalker w{px};
    // Runs from the topmost canvas down, so a hit there hides the canvases beneath.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const GameObject& root = (*it)->gameObject();
        GroupState start;
        if (root.parent()) start = EffectiveGroupState(*root.parent());
        if (w.Visit(root, root.GetComponent<RectTransform>(), screen, start, 0)) return w.found;
    }
    return nullptr;
}

// The delta is measured from press_.lastPosition, so the event has to be made before that position
// is moved on.
PointerEvent UiSystem::MakeEvent(Vec2 pos) const {
    PointerEvent e;
    e.position = pos;
    e.pressPosition = press_.pressPosition;
    e.delta = pos - press_.lastPosition;
    e.hit = press_.hit.get();
    return e;
}

void UiSystem::OnInput() {
    const Input& in = scene_.input;
    Vec2 pos = in.PointerPosition();
    if (in.PointerDown()) PointerPressed(pos);
    if (in.PointerHeld() && press_.active) PointerMoved(pos);
    if (in.PointerUp() && press_.active) PointerReleased(pos);
}

void UiSystem::PointerPressed(Vec2 pos) {
    // A new press during an active one ends the old one first, so its controls still get their
    // release.
    if (press_.active) PointerReleased(pos);
    press_ = Press{};
    press_.active = true;
    press_.pressPosition = press_.lastPosition = pos;
    GameObject* hit = Raycast(pos);
    // A press on nothing stays active but has no handlers, so its moves and release reach no
    // listener.
    if (!hit) return;
    press_.hit = hit;
    // The three searches can end at different objects: for a button inside a scroll area, the
    // button takes press and click while the area takes the drag.
    press_.down = FindHandler<PointerListener>(hit);
    press_.click = FindHandler<ClickListener>(hit);
    press_.drag = FindHandler<DragListener>(hit);
    press_.eligibleForClick = press_.click.get() != nullptr;
    PointerEvent e = MakeEvent(pos);
    Send<PointerListener>(press_.down.get(), [&](PointerListener& l) { l.OnPointerDown(e); });
}

void UiSystem::PointerMoved(Vec2 pos) {
    if (pos == press_.lastPosition) return;
    PointerEvent e = MakeEvent(pos);
    GameObject* drag = press_.drag.get();
    if (!press_.dragging && drag) {
        bool threshold = false;
        // One listener that wants the threshold makes the whole object wait for it.
        Send<DragListener>(drag, [&](DragListener& l) { threshold = threshold || l.UsesDragThreshold(); });
        float need = threshold ? dragThreshold : 0.0f;
        // Until the drag begins the position is not taken, so the first drag step covers the
        // whole way from the press and the content stays under the finger.
        if (glm::length(pos - press_.pressPosition) < need) return;
        {
            press_.dragging = true;
            Send<DragListener>(drag, [&](DragListener& l) { l.OnBeginDrag(e); });
            // The drag belongs to another object than the pressed control: release that control.
            GameObject* down = press_.down.get();
            // A slider that takes both press and drag is not released here, and an object that is
            // both clicked and dragged keeps its click.
            if (drag != press_.click.get() && drag != down) {
                press_.eligibleForClick = false;
                Send<PointerListener>(down, [&](PointerListener& l) { l.OnPointerUp(e); });
                // Cleared so that the real release does not send a second OnPointerUp.
                press_.down = nullptr;
            }
        }
    }
    // Tested again because OnBeginDrag may have destroyed the object. The first step reuses the
    // event that began the drag.
    if (press_.dragging && press_.drag)
        Send<DragListener>(press_.drag.get(), [&](DragListener& l) { l.OnDrag(e); });
    press_.lastPosition = pos;
}

void UiSystem::PointerReleased(Vec2 pos) {
    // Delivers the last stretch of movement as a drag step before the end. A drag that has not
    // begun by now does not begin on release.
    if (press_.dragging) PointerMoved(pos);
    PointerEvent e = MakeEvent(pos);
    // The state is copied and cleared before anything is sent, so listeners run with no press
    // active. They hear the release first, then the click, then the end of the drag.
    Press p = press_;
    press_ = Press{};
    Send<PointerListener>(p.down.get(), [&](PointerListener& l) { l.OnPointerUp(e); });
    if (p.eligibleForClick && p.click) {
        GameObject* over = Raycast(pos);
        // Compares handlers, not graphics: pressing a button's label and releasing on its
        // background still clicks. The new raycast also sees whatever the OnPointerUp listeners
        // changed.
        if (over && FindHandler<ClickListener>(over) == p.click.get())
            Send<ClickListener>(p.click.get(), [&](ClickListener& l) { l.OnPointerClick(e); });
    }
    if (p.dragging) Send<DragListener>(p.drag.get(), [&](DragListener& l) { l.OnEndDrag(e); });
}

// Tells nothing about position: an object outside the screen still counts as shown.
bool IsShown(const GameObject& object) {
    return object.activeInHierarchy() && !object.IsDestroyed() && EffectiveAlpha(object) > 0;
}

Rect ScreenRectOf(const GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return rt->ScreenRect();
    // An object without a RectTransform gets the bounds of the area its children are placed in.
    RectTransform::Layout l = RectTransform::LayoutOf(object);
    return Bounds(CornersOf(l));
}

}  // namespace engine::ui
