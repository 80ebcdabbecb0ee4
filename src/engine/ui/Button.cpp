/*
 * Turns pointer events into a pressed flag, a swapped picture and onClick calls. SetPressed acts
 * only on a change, so repeated releases cost nothing.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace engine::ui {

Image* Button::Target() const {
    if (Image* t = targetImage.get()) return t;
    return GetComponent<Image>();
}

void Button::SetPressed(bool pressed) {
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    if (Image* img = Target()) img->overridePicture = pressed ? pressedPicture : nullptr;
}

void Button::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) SetPressed(true);
}

// Release does not ask IsInteractable, so a button locked while held still lets go.
void Button::OnPointerUp(const PointerEvent&) { SetPressed(false); }

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnDisable() { SetPressed(false); }

}  // namespace engine::ui
