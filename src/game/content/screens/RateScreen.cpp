/*
 * Fills the rating prompt: a shade on the panel object itself, with a card over it that holds the
 * title, the text and the two buttons. The UIManager is given the shade's image and the RatePnl
 * the card, so each can reach its own part later.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ScreensContent.h"
#include "game/content/screens/Screens.h"
#include "game/ui/PanelManager.h"
#include "game/ui/RatePnl.h"
#include "game/ui/UIManager.h"

namespace game::screens {

using namespace engine;

namespace {
const Vec2 kCardSize(620, 560);
const Vec2 kTitlePos(0, 190);
const Vec2 kBodyPos(0, 70);
const Vec2 kRatePos(0, -70);
const Vec2 kRateSize(420, 120);
const Vec2 kClosePos(0, -200);
const Vec2 kCloseSize(300, 90);
const Color kStar(1.0f, 0.84f, 0.22f, 1);
}  // namespace

void BuildRateScreen(ScreenBuild& b) {
    Scene& s = b.scene;
    GameObject* p = b.refs.ratePnl;
    // The panel's own image is the shade; it takes every press while the prompt is up.
    auto* shade = p->AddComponent<ui::Image>();
    shade->color = look::kPanelShade;
    b.ui->ratePnl = shade;
    GameObject* card = Card(s, "RateCard", p, {0, 0}, kCardSize, look::kCard);
    // The card takes no presses itself, so one that lands between its buttons goes on to the shade
    // behind it. The texts and buttons are children of the card, placed from its centre, and move
    // with it.
    card->GetComponent<ui::Image>()->raycastTarget = false;
    b.rate->card = card;
    Shadowed(Text(s, "RateTitleTxt", card, kTitlePos, {560, 90}, {"Enjoying the game?", "喜欢这个游戏吗？"}, 48, kStar))->bold = true;
    Text(s, "RateBodyTxt", card, kBodyPos, {540, 110}, {"Give us five stars in the store!", "去商店给我们五星好评吧！"},
         look::kBodySize);
    Button(s, "RateBtn", card, kRatePos, kRateSize, look::kPrimary, {"Rate now", "去评分"},
           [ui = b.ui] { ui->OnRateBtnClick(); });
    Button(s, "RateCloseBtn", card, kClosePos, kCloseSize, look::kMuted, {"Not now", "以后再说"},
           [panels = b.panels, rate = b.rate] { panels->ClosePanel(rate); }, 36);
}

}  // namespace game::screens
