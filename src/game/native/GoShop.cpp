/*
 * Hooks the button's click on creation and sends one of two fixed events, chosen by uiState;
 * without a bridge the press goes unreported.
 */
#include "game/native/GoShop.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/native/Nativebridge.h"

namespace game {

void GoShop::OnCreate() {
    // The listener keeps a bare this, so the component must outlive the button's clicks.
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { Report(); });
}

void GoShop::Report() {
    Nativebridge* bridge = Nativebridge::Instance();
    if (!bridge) return;
    if (uiState == UIState::Main)
        bridge->ReportAnalytics("Button_Event", EventParams("main_shop", "main_shop_num", "0"));
    else
        bridge->ReportAnalytics("Button_Event", EventParams("end_shop", "end_shop_num", "0"));
}

}  // namespace game
