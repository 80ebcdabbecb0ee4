/*
 * Joins a button's click to the analytics bridge, adding a stored count to the event.
 */
#include "game/native/M2.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "game/native/Nativebridge.h"

namespace game {

void M2::OnCreate() {
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { Md(); });
}

void M2::Md() {
    if (Nativebridge* bridge = Nativebridge::Instance())
        bridge->ReportAnalytics("Button_Event",
                                EventParams_Two(Page, ButtonName, std::to_string(prefs().GetInt("Rate_Count", 0)), ButtonType));
}

}  // namespace game
