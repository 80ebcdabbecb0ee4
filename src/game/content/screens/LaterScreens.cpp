#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ScreensContent.h"
#include "game/content/screens/Screens.h"

namespace game::screens {

using namespace engine;

// The car shop and the daily bonus get their behaviour and controls from the progression area;
// here they are only the panels with their backgrounds and titles.
void BuildLaterScreens(ScreenBuild& b) {
    Scene& s = b.scene;
    GameObject* shop = b.refs.carShopPnl;
    Box(s, "Shade", shop, {0, 0}, {750, 1334}, look::kPanelShade)->GetComponent<ui::Image>()->raycastTarget = false;
    Text(s, "ShopTitleTxt", shop, {0, 560}, {600, 100}, {"Car Shop", "车库"}, look::kTitleSize, look::kGold);

    // The daily bonus brings its own card and title (the progression content fills the panel).
    GameObject* bonus = b.refs.dailyBonusPnl;
    Box(s, "Shade", bonus, {0, 0}, {750, 1334}, look::kPanelShade)->GetComponent<ui::Image>()->raycastTarget = false;
}

}  // namespace game::screens
