/*
 * Turns each drag movement from pixels into the target's units, drops the axes that are not
 * allowed, shifts the target and then reports its new position.
 */
#include "engine/ui/ScrollContent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* ScrollContent::Target() const {
    if (RectTransform* c = content.get()) return c;
    return GetComponent<RectTransform>();
}

void ScrollContent::OnBeginDrag(const PointerEvent&) { dragging_ = true; }

void ScrollContent::OnDrag(const PointerEvent& e) {
    RectTransform* c = Target();
    if (!c || !dragging_) return;
    // Converted before the axes are filtered, so horizontal and vertical mean the axes of the
    // content's parent.
    Vec2 step = c->ScreenDeltaToAnchored(e.delta);
    if (!horizontal) step.x = 0;
    if (!vertical) step.y = 0;
    if (step.x == 0 && step.y == 0) return;
    c->SetAnchoredPosition(c->anchoredPosition() + step);
    onMoved.Invoke(c->anchoredPosition());
}

void ScrollContent::OnEndDrag(const PointerEvent&) { dragging_ = false; }

}  // namespace engine::ui
