/*
 * Fills the pause panel with a shade, a centred card, a title and two buttons. The card is also
 * handed to the PausePnl in b.pause, and both buttons just forward their press to it, so the panel
 * object and b.pause must be set before this runs.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ScreensContent.h"
#include "game/content/screens/Screens.h"
#include "game/ui/PausePnl.h"

namespace game::screens {

using namespace engine;

namespace {
const Vec2 kCardSize(560, 560);
const Vec2 kTitlePos(0, 170);
const Vec2 kButtonSize(400, 120);
const Vec2 kContinuePos(0, 10);
const Vec2 kMenuPos(0, -160);
}  // namespace

void BuildPauseScreen(ScreenBuild& b) {
    Scene& s = b.scene;
    GameObject* p = b.refs.pausePnl;
    // The shade takes every press while paused: nothing of the run underneath can be touched.
    Shade(s, "Shade", p, look::kPanelShade);
    GameObject* card = Card(s, "PauseCard", p, {0, 0}, kCardSize, look::kCard);
    card->GetComponent<ui::Image>()->raycastTarget = false;
    b.pause->card = card;
    Shadowed(Text(s, "PauseTitleTxt", card, kTitlePos, {500, 100}, {"Paused", "暂停"}, look::kTitleSize, look::kGold))->bold = true;
    // The handlers copy the PausePnl pointer rather than hold b, so they don't need the build
    // struct to outlive this call.
    Button(s, "PauseContinueBtn", card, kContinuePos, kButtonSize, look::kPrimary, {"Continue", "继续"},
           [pause = b.pause] { pause->OnContinueBtnClick(); });
    Button(s, "PauseMenuBtn", card, kMenuPos, kButtonSize, look::kSecondary, {"Menu", "菜单"},
           [pause = b.pause] { pause->OnMenuBtnClick(); });
}

}  // namespace game::screens
