#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ProgressionContent.h"
#include "game/content/Pictures.h"
#include "game/content/SceneContent.h"
#include "game/content/screens/ScreenKit.h"
#include "game/progression/MissionManager.h"

namespace game {

using namespace engine;
using namespace game::screens;

namespace {
const Vec2 kBoxPos(0, 230);
const Vec2 kBoxSize(640, 250);
const Color kBoxColor(0.13f, 0.22f, 0.48f);
const Vec2 kBarPos(0, -80);
const Vec2 kBarSize(540, 34);
const Color kBarTrack(0.06f, 0.09f, 0.2f);
const Color kBarFill(0.98f, 0.76f, 0.18f);
const Vec2 kSkipPos(0, 40);
const Vec2 kSkipSize(380, 96);
const Color kSkipColor(0.2f, 0.62f, 0.32f);
// In the run's top group, between the score row (its lowest text at 460) and the foot of the
// fever dial's ring (272), and narrower than the gap between that ring (from x 170) and its mirror,
// so it covers none of the HUD.
const Vec2 kPopUpPos(0, 390);
const Vec2 kPopUpSize(336, 80);
// The mission box's blue: the completion flash turns it red and back, and white text with a dark
// outline reads on both.
const Color kPopUpColor(0.13f, 0.22f, 0.48f);
const Vec2 kPopUpTickPos(-kPopUpSize.x * 0.5f + 34, 0);
constexpr float kPopUpTick = 40;
constexpr float kPopUpTextSize = 28;
constexpr int kEffectCoins = 6;
constexpr float kEffectCoinSize = 56;
constexpr float kEffectCoinSpread = 70;

void BuildPopUp(SceneContent& c, MissionManager& m) {
    GameObject* root = c.screens.missionPopUpRoot;
    if (!root) return;
    // Kept to the top edge with the HUD's top row, and grown with it on a landscape screen.
    GameObject* top = CornerGroup(c.scene, "MissionPopUpTop", root, {0.5f, 1}, look::kLandscapeHud);
    GameObject* banner = Card(c.scene, "MissionCompletedPopUp", top, kPopUpPos, kPopUpSize, kPopUpColor, kPopUpSize.y * 0.5f);
    auto* popUp = banner->GetComponent<ui::Image>();
    popUp->raycastTarget = false;
    // A gold rim and a tick in a gold disc: the banner is a reward, not a warning.
    GameObject* rim = Box(c.scene, "MissionCompletedRim", banner, {0, 0}, kPopUpSize, look::kGold);
    Round(*rim->GetComponent<ui::Image>(), kPopUpSize.y * 0.5f, true);
    rim->GetComponent<ui::Image>()->raycastTarget = false;
    static const PicturePtr disc = DiscPicture(64, look::kGold, look::kGold);
    static const PicturePtr tick = CheckMarkPicture(64);
    ui::Image* badge = ImageBox(c.scene, "MissionCompletedTick", banner, kPopUpTickPos, {kPopUpTick, kPopUpTick}, Color::White(), disc);
    badge->raycastTarget = false;
    ImageBox(c.scene, "MissionCompletedTickMark", &badge->gameObject(), {0, 0}, {kPopUpTick * 0.7f, kPopUpTick * 0.7f},
             Color(0.1f, 0.12f, 0.2f, 1), tick)
        ->raycastTarget = false;
    const float textLeft = kPopUpTickPos.x + kPopUpTick * 0.5f + 4, textRight = kPopUpSize.x * 0.5f - 18;
    ui::Text* text = Outlined(Text(c.scene, "MissionCompletedTxt", banner, {(textLeft + textRight) * 0.5f, 0},
                                   {textRight - textLeft, kPopUpSize.y}, {"MISSION COMPLETED", "任务完成"}, kPopUpTextSize),
                              3);
    text->bold = true;
    banner->SetActive(false);
    m.missionCompletedPopUp = popUp;
}
}  // namespace

void BuildMissionBox(SceneContent& c) {
    GameObject* o = c.scene.CreateObject("MissionManager");
    auto* m = o->AddComponent<MissionManager>();
    BuildPopUp(c, *m);

    GameObject* root = c.screens.missionBoxRoot;
    if (!root) return;
    ui::Image* box = ImageBox(c.scene, "MissionBox", root, kBoxPos, kBoxSize, kBoxColor);
    m->missionBgImage = box;
    GameObject* b = &box->gameObject();
    m->missionNumText = Text(c.scene, "MissionNumTxt", b, {0, 85}, {600, 50}, {"MISSION 1"}, 38, kBarFill);
    m->missionNumText->bold = true;
    m->missionContent = Text(c.scene, "MissionContentTxt", b, {0, 10}, {600, 80}, {""}, 40);

    // The track is 8 units larger than the bar each way, leaving a 4-unit border, and is created
    // first so that the bar draws over it.
    Box(c.scene, "MissionBarTrack", b, kBarPos, kBarSize + Vec2(8, 8), kBarTrack);
    ui::Image* bar = ImageBox(c.scene, "MissionBar", b, kBarPos, kBarSize, kBarFill);
    bar->type = ui::Image::Type::Filled;
    bar->fillMethod = ui::Image::FillMethod::Horizontal;
    bar->fillOrigin = 0;
    // A filled image shows only this share of its width, so the bar starts empty.
    bar->SetFillAmount(0);
    m->missionBar = bar;

    PicturePtr coin = CoinPicture(64);
    for (int i = 0; i < kEffectCoins; ++i) {
        // Centres the row on the box: for six coins the offsets run from -2.5 * 70 = -175 to 175,
        // with gaps of 14 between coins 56 wide.
        float x = (static_cast<float>(i) - (kEffectCoins - 1) * 0.5f) * kEffectCoinSpread;
        ui::Image* e =
            ImageBox(c.scene, "MissionRewardCoin", b, {x, 10}, {kEffectCoinSize, kEffectCoinSize}, Color::White(), coin);
        e->raycastTarget = false;
        // The coins wait hidden, and the manager holds them in left-to-right order.
        e->gameObject().SetActive(false);
        m->effectCoins.emplace_back(&e->gameObject());
    }
    m->coinDestination = c.screens.subModeCoinCounter;

    Ref<MissionManager> ref(m);
    // Parented to the root and not the box, so hiding the box alone leaves the button. The Ref
    // makes a click do nothing once the manager is gone.
    Button(c.scene, "SkipMissionBtn", root, kSkipPos, kSkipSize, kSkipColor, {"SKIP MISSION", "跳过任务"},
           [ref] {
               if (ref) ref->OnSkipMissionBtnClick();
           },
           38);
}

}  // namespace game
