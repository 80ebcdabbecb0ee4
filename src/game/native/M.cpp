/*
 * Joins a button's click to the analytics bridge; the text fields are read at the press, so later
 * changes to them are reported.
 */
#include "game/native/M.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/native/Nativebridge.h"

namespace game {

void M::OnCreate() {
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { Md(); });
}

void M::Md() {
    if (Nativebridge* bridge = Nativebridge::Instance())
        bridge->ReportAnalytics(EventName, EventParams(Page, ButtonName, ButtonType));
}

}  // namespace game
