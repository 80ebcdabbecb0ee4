/*
 * Builds the widgets of the game-over panel under the object in b.refs.gameOverPnl: title, score
 * card, three buttons and a coin counter. The builder fixes layout and captions, while the
 * attached components and the references left in b.refs let other code fill in values and
 * behaviour. That panel object must exist before the call, since everything is parented to it.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ScreensContent.h"
#include "game/content/screens/Screens.h"
#include "game/core/UIMessager.h"
#include "game/native/GoShop.h"
#include "game/ui/BestScoreTxt.h"
#include "game/ui/GameOverScoreTxt.h"

namespace game::screens {

using namespace engine;

namespace {
const Vec2 kTitlePos(0, 430);
const Vec2 kCardPos(0, 120);
const Vec2 kCardSize(600, 480);
const Vec2 kVideoCoinPos(0, -250);
const Vec2 kVideoCoinSize(520, 120);
const Vec2 kBottomSize(250, 110);
// The two bottom buttons sit at x = -140 and 140; being 250 wide, they leave a gap of 280 - 250 =
// 30 between them.
const float kBottomX = 140, kBottomY = -410;
const Vec2 kCoinPos(230, 600);
}  // namespace

void BuildGameOverScreen(ScreenBuild& b) {
    Scene& s = b.scene;
    GameObject* p = b.refs.gameOverPnl;
    Shade(s, "Shade", p, look::kPanelShade)->GetComponent<ui::Image>()->raycastTarget = false;
    Shadowed(Text(s, "GameOverTitleTxt", p, kTitlePos, {700, 120}, {"Game Over", "游戏结束"}, look::kTitleSize, look::kGold))->bold = true;

    GameObject* card = Card(s, "ScoreCard", p, kCardPos, kCardSize, look::kCard);
    card->GetComponent<ui::Image>()->raycastTarget = false;
    Text(s, "ScoreLabelTxt", card, {0, 170}, {500, 60}, {"Score", "得分"}, look::kBodySize);
    ui::Text* score = Text(s, "GameOverScoreTxt", card, {0, 80}, {500, 120}, {"0"}, 110);
    score->bold = true;
    // The "0" is just the starting text; the score component goes on the same object as the text.
    score->gameObject().AddComponent<GameOverScoreTxt>();
    Text(s, "BestLabelTxt", card, {0, -60}, {500, 60}, {"Best", "最高分"}, look::kBodySize);
    Text(s, "BestScoreTxt", card, {0, -140}, {500, 90}, {"0"}, 64, look::kGold)->gameObject().AddComponent<BestScoreTxt>();

    // No press handler is given here, so the button is stored in b.refs for other code to reach.
    b.refs.gameOverVideoCoinBtn = &Button(s, "GameOverVideoCoinBtn", p, kVideoCoinPos, kVideoCoinSize, look::kPrimary,
                                          {"Watch video: +25 coins", "看视频 +25 金币"}, nullptr, 40)
                                       ->gameObject();
    ui::Button* shop = Button(s, "GameOverShopBtn", p, {-kBottomX, kBottomY}, kBottomSize, look::kSecondary,
                              {"Shop", "商店"}, nullptr);
    shop->gameObject().AddComponent<GoShop>()->uiState = GoShop::UIState::End;
    // "Again" takes the back key's way: a fresh car on the same mode's start screen.
    Button(s, "GameOverBackBtn", p, {kBottomX, kBottomY}, kBottomSize, look::kMuted, {"Again", "再来一局"}, [] {
        // The hub is looked up at press time, not while building, so a press without one does
        // nothing.
        if (UIMessager* hub = UIMessager::Instance()) hub->OnBackButtonClick();
    });
    b.refs.coinCounters.push_back(CoinCounter(b, "GameOverCoinsNumTxt", p, kCoinPos));
}

}  // namespace game::screens
