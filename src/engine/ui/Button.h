#pragma once
#include "engine/core/Object.h"
#include "engine/core/Picture.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Image;

// A pressable control: onClick runs its listeners, in the order added, when a press is released
// over the button. While held, targetImage (by default the image on the button's own object)
// shows pressedPicture, if there is one.
class Button final : public Selectable, public PointerListener, public ClickListener {
public:
    UiEvent<> onClick;
    PicturePtr pressedPicture;
    Ref<Image> targetImage;

    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnDisable() override;

private:
    Image* Target() const;
    void SetPressed(bool pressed);
    bool pressed_ = false;
};

}  // namespace engine::ui
