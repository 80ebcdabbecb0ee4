#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ScreensContent.h"
#include "game/content/screens/Screens.h"

namespace game::screens {

using namespace engine;

// The rating prompt and the daily bonus get their behaviour and controls from the progression
// area; here they are only the panels with their backgrounds and titles.
void BuildLaterScreens(ScreenBuild& b) {
    Scene& s = b.scene;
    GameObject* rate = b.refs.ratePnl;
    Box(s, "Shade", rate, {0, 0}, {750, 1334}, look::kPanelShade)->GetComponent<ui::Image>()->raycastTarget = false;
    Box(s, "Card", rate, {0, 0}, {620, 520}, look::kCard, RoundedRect(128, 64, 24))->GetComponent<ui::Image>()->raycastTarget = false;
    Text(s, "RateTitleTxt", rate, {0, 170}, {560, 90}, {"Enjoying the game?", "喜欢这个游戏吗?"}, 48);

    // The daily bonus brings its own card and title (the progression content fills the panel).
    GameObject* bonus = b.refs.dailyBonusPnl;
    Box(s, "Shade", bonus, {0, 0}, {750, 1334}, look::kPanelShade)->GetComponent<ui::Image>()->raycastTarget = false;
}

}  // namespace game::screens
