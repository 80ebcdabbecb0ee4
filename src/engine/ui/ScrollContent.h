#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

// Drags a content rectangle with the pointer: place it on the area that catches the drag (it
// needs a raycast-target graphic there or below) and point `content` at what moves; without a
// content it moves its own object. Only the allowed axes follow the pointer; the content is not
// held within bounds, so code is free to glide or snap it (through its anchored position, that is
// its local position). onMoved hears each dragged step with the new anchored position.
class ScrollContent final : public Component, public DragListener {
public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = false;
    UiEvent<Vec2> onMoved;

    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnDisable() override { dragging_ = false; }

private:
    RectTransform* Target() const;
    bool dragging_ = false;
};

}  // namespace engine::ui
