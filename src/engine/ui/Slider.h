#pragma once
#include "engine/core/Object.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

// A value between minValue and maxValue, set by pressing or dragging along the slider's own
// rectangle. Every value read or set is clamped to the range (which may be given either way
// round) and, with wholeNumbers, rounded to an integer. onValueChanged hears every change, from
// the pointer or from code; SetValueWithoutNotify changes it silently.
// fillRect (anchored from the start edge to the value) and handleRect (anchored at the value)
// follow the value when set.
class Slider final : public Selectable, public PointerListener, public DragListener {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    UiEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const { return ClampValue(value_); }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    void UpdateVisuals();

    bool UsesDragThreshold() const override { return false; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEnable() override { UpdateVisuals(); }

private:
    float ClampValue(float v) const;
    void SetFromPointer(Vec2 px);
    float value_ = 0;
};

}  // namespace engine::ui
