/*
 * Builds the HUD of a run once, under the game panel, and hands each part that changes in play to
 * the code that drives it. UIManager receives the overlays and the health, combo and pick-up
 * texts, FlyingCoins receives its target and images, and b.refs receives empty containers to be
 * filled elsewhere. The score text carries its own component instead. Parts not wanted at the
 * start are built inactive, so showing them later needs only activation.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/Pictures.h"
#include "game/content/ScreensContent.h"
#include "game/content/screens/Screens.h"
#include "game/core/UIMessager.h"
#include "game/ui/FlyingCoins.h"
#include "game/ui/GamePnlScoreTxt.h"
#include "game/ui/PausePnl.h"
#include "game/ui/UIManager.h"

namespace game::screens {

using namespace engine;

namespace {
// Positions are in units of the 750 by 1334 layout, measured from its centre, so 600 lies 67 below
// the top edge at 667.
constexpr float kTopRow = 600;
const Vec2 kBackPos(-315, kTopRow);
const Vec2 kPausePos(315, kTopRow);
const Vec2 kCornerButton(96, 90);
constexpr float kCornerIcon = 60;
const Vec2 kHealthPos(-180, kTopRow);
const Vec2 kScorePos(0, kTopRow);
// Under the fever dial (centred at (265, 367), about 95 across), so the combo never covers it.
const Vec2 kComboPos(265, 215);
const Vec2 kAddScorePos(0, 500);
const Vec2 kAddCoinPos(230, 520);
const Color kHeart(0.92f, 0.20f, 0.30f, 1);
const Color kVignette(0.05f, 0.0f, 0.12f, 0.55f);
constexpr int kFlyingCoins = 4;
const Color kHurtEdge(0.95f, 0.05f, 0.05f, 0.9f);
const Vec2 kTopLeft(0, 1), kTopMiddle(0.5f, 1), kTopRight(1, 1);

// The picture holds the edge colour and the image tint stays white, so the colour shows unchanged.
// Stretch replaces the fixed size with the parent's, and raycasts are off so that a full-screen
// image doesn't take presses meant for the buttons. A larger from starts the shading farther out.
ui::Image* Overlay(Scene& s, const char* name, GameObject* parent, Color edge, bool active, float from = 0.95f) {
    GameObject* o = Box(s, name, parent, {0, 0}, {750, 1334}, Color::White(), Vignette(128, edge, from));
    o->GetComponent<ui::RectTransform>()->Stretch();
    auto* image = o->GetComponent<ui::Image>();
    image->raycastTarget = false;
    o->SetActive(active);
    return image;
}
}  // namespace

// Needs b.refs.gamePnl and b.ui set beforehand, as both are used unchecked.
void BuildGameScreen(ScreenBuild& b) {
    Scene& s = b.scene;
    GameObject* p = b.refs.gamePnl;
    UIManager* ui = b.ui;

    // The tint that stays on through a run shades only the far corners, leaving the road clear.
    ui->fakePostEffect = Overlay(s, "FakePostEffect", p, kVignette, true, 1.25f);
    ui->feverScreenSplash = Overlay(s, "FeverScreenSplash", p, Color(1, 1, 1, 0.9f), false);
    ui->hurtFlash = Overlay(s, "HurtFlash", p, kHurtEdge, false);
    b.refs.steeringRoot = Container(s, "SteeringRoot", p);
    b.refs.playerHudRoot = Container(s, "PlayerHudRoot", p);
    // The top row keeps to the screen's top corners and the middle of its top edge.
    GameObject* topLeft = CornerGroup(s, "HudTopLeft", p, kTopLeft, look::kLandscapeHud);
    GameObject* top = CornerGroup(s, "HudTop", p, kTopMiddle, look::kLandscapeHud);
    GameObject* topRight = CornerGroup(s, "HudTopRight", p, kTopRight, look::kLandscapeHud);

    // Health and score stay off until the first run starts.
    GameObject* health = Box(s, "Health", topLeft, kHealthPos, {150, 80}, Color::Clear());
    // Static, so the heart is drawn on the first build and shared by later ones.
    static const PicturePtr heart = HeartPicture(96, kHeart);
    Box(s, "HeartImg", health, {-40, 0}, {64, 64}, Color::White(), heart)->GetComponent<ui::Image>()->raycastTarget = false;
    // UIManager gets the text, but the object switched off below is its parent box, so activating
    // the text alone would not show it.
    ui->curentHealthTxt = Outlined(Text(s, "CurrentHealthTxt", health, {30, 0}, {100, 80}, {"x3"}, 48));
    ui->curentHealthTxt->bold = true;
    health->GetComponent<ui::Image>()->raycastTarget = false;
    health->SetActive(false);

    GameObject* score = Box(s, "Score", top, kScorePos, {240, 100}, Color::Clear());
    score->GetComponent<ui::Image>()->raycastTarget = false;
    ui::Text* scoreText = Outlined(Text(s, "GameScoreTxt", score, {0, 0}, {240, 100}, {"0"}, 72, look::kText), 4);
    scoreText->bold = true;
    scoreText->gameObject().AddComponent<GamePnlScoreTxt>();
    score->SetActive(false);

    // At 90 tall and centred on 215, the card reaches up to 260, short of the dial's lower edge
    // near 320.
    GameObject* combo = Card(s, "ComboImg", topRight, kComboPos, {170, 90}, look::kDanger, look::kButtonRadius);
    combo->GetComponent<ui::Image>()->raycastTarget = false;
    ui->comboImg = combo->GetComponent<ui::Image>();
    ui->comboTxt = Outlined(Text(s, "ComboTxt", combo, {0, 0}, {170, 90}, {"X1"}, 52));
    ui->comboTxt->bold = true;
    combo->SetActive(false);

    // Unlike health and score, the two pick-up texts are switched off themselves, with no box
    // around them.
    ui->addScoreTxt = Outlined(Text(s, "AddScoreTxt", top, kAddScorePos, {300, 80}, {"+1"}, 56, look::kGold));
    ui->addScoreTxt->bold = true;
    ui->addScoreTxt->gameObject().SetActive(false);
    ui->addCoinText = Outlined(Text(s, "AddCoinTxt", topRight, kAddCoinPos, {200, 70}, {"+1"}, 44, look::kGold));
    ui->addCoinText->gameObject().SetActive(false);

    // Coins picked up in a run fly from the car to where their "+N" rises.
    auto* flying = p->AddComponent<FlyingCoins>();
    // The target is centred at (160, 520), 70 left of the text's centre. It sits under the corner
    // group while the coins sit under the panel, so their local positions can't be assumed to
    // match.
    flying->destination = Rect(s, "CoinFlyTarget", topRight, kAddCoinPos - Vec2(70, 0), {56, 56});
    PicturePtr coinPicture = CoinPicture(64);
    for (int i = 0; i < kFlyingCoins; ++i) {
        GameObject* c = Box(s, "FlyingCoin", p, {0, 0}, {56, 56}, Color::White(), coinPicture);
        auto* image = c->GetComponent<ui::Image>();
        image->raycastTarget = false;
        c->SetActive(false);
        flying->coins.emplace_back(image);
    }

    b.refs.missionPopUpRoot = Container(s, "MissionPopUpRoot", p);

    // The on-screen back button does what the back key does.
    IconButton(s, "BackButton", topLeft, kBackPos, kCornerButton, look::kMuted, BackArrowPicture(64), kCornerIcon, [] {
        // The hub is looked up at each press, so it need not exist yet when the screen is built.
        if (UIMessager* hub = UIMessager::Instance()) hub->OnBackButtonClick();
    });
    // Pausing opens the pause dialog, which raises the pause event.
    IconButton(s, "PauseBtn", topRight, kPausePos, kCornerButton, look::kMuted, PausePicture(64), kCornerIcon,
               [pause = b.pause] {
                   // The pointer is copied at build time: b.pause must be set before this function
                   // runs, or the button stays without effect.
                   if (pause) pause->OnPauseBtnClick();
               });
}

}  // namespace game::screens
