/*
 * Hooks the button on its own object so that a press asks the shared bridge for the banner;
 * without a button nothing is hooked.
 */
#include "game/native/ShowBanner.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/native/Nativebridge.h"

namespace game {

void ShowBanner::OnCreate() {
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { D(); });
}

void ShowBanner::D() {
    if (Nativebridge* bridge = Nativebridge::Instance()) bridge->ShowBanner(true);
}

}  // namespace game
