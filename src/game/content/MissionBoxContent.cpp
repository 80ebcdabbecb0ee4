#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ProgressionContent.h"
#include "game/content/ProgressionWidgets.h"
#include "game/content/SceneContent.h"
#include "game/progression/MissionManager.h"

namespace game {

using namespace engine;
using namespace game::widgets;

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
const Vec2 kPopUpPos(0, 420);
const Vec2 kPopUpSize(560, 120);
const Color kPopUpColor(1.0f, 0.78f, 0.2f);
constexpr int kEffectCoins = 6;
constexpr float kEffectCoinSize = 56;
constexpr float kEffectCoinSpread = 70;

void BuildPopUp(SceneContent& c, MissionManager& m) {
    GameObject* root = c.screens.missionPopUpRoot;
    if (!root) return;
    ui::Image* popUp = Box(c.scene, root, "MissionCompletedPopUp", kPopUpPos, kPopUpSize, kPopUpColor);
    popUp->raycastTarget = false;
    ui::Text* done = Label(c.scene, &popUp->gameObject(), "MissionCompletedTxt", {0, 0}, kPopUpSize,
                           "MISSION COMPLETED", 46, Color(0.35f, 0.12f, 0.02f));
    done->bold = true;
    Chinese(done, "任务完成");
    popUp->gameObject().SetActive(false);
    m.missionCompletedPopUp = popUp;
}
}  // namespace

void BuildMissionBox(SceneContent& c) {
    GameObject* o = c.scene.CreateObject("MissionManager");
    auto* m = o->AddComponent<MissionManager>();
    BuildPopUp(c, *m);

    GameObject* root = c.screens.missionBoxRoot;
    if (!root) return;
    ui::Image* box = Box(c.scene, root, "MissionBox", kBoxPos, kBoxSize, kBoxColor);
    m->missionBgImage = box;
    GameObject* b = &box->gameObject();
    m->missionNumText = Label(c.scene, b, "MissionNumTxt", {0, 85}, {600, 50}, "MISSION 1", 38, kBarFill);
    m->missionNumText->bold = true;
    m->missionContent = Label(c.scene, b, "MissionContentTxt", {0, 10}, {600, 80}, "", 40);

    Box(c.scene, b, "MissionBarTrack", kBarPos, kBarSize + Vec2(8, 8), kBarTrack);
    ui::Image* bar = Box(c.scene, b, "MissionBar", kBarPos, kBarSize, kBarFill);
    bar->type = ui::Image::Type::Filled;
    bar->fillMethod = ui::Image::FillMethod::Horizontal;
    bar->fillOrigin = 0;
    bar->SetFillAmount(0);
    m->missionBar = bar;

    PicturePtr coin = CoinPicture(64);
    for (int i = 0; i < kEffectCoins; ++i) {
        float x = (static_cast<float>(i) - (kEffectCoins - 1) * 0.5f) * kEffectCoinSpread;
        ui::Image* e = Box(c.scene, b, "MissionRewardCoin", {x, 10}, {kEffectCoinSize, kEffectCoinSize}, Color::White(), coin);
        e->raycastTarget = false;
        e->gameObject().SetActive(false);
        m->effectCoins.emplace_back(&e->gameObject());
    }
    m->coinDestination = c.screens.subModeCoinCounter;

    ui::Button* skip = TextButton(c.scene, root, "SkipMissionBtn", kSkipPos, kSkipSize, kSkipColor, "SKIP MISSION", 38);
    Chinese(skip, "跳过任务");
    Ref<MissionManager> ref(m);
    skip->onClick.AddListener([ref] {
        if (ref) ref->OnSkipMissionBtnClick();
    });
}

}  // namespace game
