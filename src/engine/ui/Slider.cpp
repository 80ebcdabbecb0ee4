/*
 * Pointer positions become a fraction of the slider's rectangle, then a value, which is stored and
 * shown through the anchors before listeners hear of it. The value is clamped again on reading, so
 * a range changed later applies at once, though the visuals wait for the next update.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Slider::ClampValue(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // std::clamp would let a NaN through.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    // Compares clamped values: setting 5 at the top of 0..1 notifies nobody.
    float before = value();
    SetValueWithoutNotify(v);
    if (value() != before) onValueChanged.Invoke(value());
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = ClampValue(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (minValue == maxValue) return 0;
    // Also works for a range given backwards: 2.5 between 10 and 0 gives -7.5 / -10 = 0.75.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        // Reversed at 0.3, the fill spans 0.7 to 1; the other axis keeps its anchors.
        fill->anchorMin[axis] = reversed ? 1 - t : 0;
        fill->anchorMax[axis] = reversed ? 1 : t;
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = reversed ? 1 - t : t;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

void Slider::SetFromPointer(Vec2 px) {
    auto* rt = GetComponent<RectTransform>();
    Vec2 n;
    if (!rt || !rt->ScreenToNormalized(px, n)) return;
    float t = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? n.x : n.y;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine::ui
