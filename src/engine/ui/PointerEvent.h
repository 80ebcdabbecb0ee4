#pragma once
#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// One step of the primary pointer as the controls see it; positions in screen pixels, origin
// bottom-left.
struct PointerEvent {
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    Vec2 delta{0, 0};                 // since the previous event of this press
    GameObject* hit = nullptr;        // the graphic's object the press landed on
};

// Interfaces a component adds beside Component to hear the pointer. The UI system sends each
// kind to the nearest object at or above the hit graphic that has a live component with that
// interface, and to every such component there.

// Press and release of a press that began on this object (release wherever it happens).
class PointerListener {
public:
    virtual ~PointerListener() = default;
    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
};

// A release over the same object the press began on.
class ClickListener {
public:
    virtual ~ClickListener() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};

// Dragging. A drag begins once the pointer has moved the system's threshold from where it was
// pressed (at once for listeners that do not use the threshold). A drag taken by another object
// than the one that would be clicked cancels that click and releases the pressed object.
class DragListener {
public:
    virtual ~DragListener() = default;
    virtual bool UsesDragThreshold() const { return true; }
    virtual void OnBeginDrag(const PointerEvent& /*e*/) {}
    virtual void OnDrag(const PointerEvent& e) = 0;
    virtual void OnEndDrag(const PointerEvent& /*e*/) {}
};

}  // namespace engine::ui
