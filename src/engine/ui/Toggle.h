#pragma once
#include "engine/core/Object.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Graphic;

// An on/off switch: a click flips it. onValueChanged hears every change of state, from a
// click or from code; setting the state it already has says nothing. `graphic` (the check mark)
// is enabled exactly while the toggle is on.
class Toggle final : public Selectable, public ClickListener {
public:
    UiEvent<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent& e) override;
    void OnEnable() override { UpdateGraphic(); }

private:
    void UpdateGraphic();
    bool isOn_ = false;
};

}  // namespace engine::ui
