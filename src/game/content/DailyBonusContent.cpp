#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ProgressionContent.h"
#include "game/content/ProgressionWidgets.h"
#include "game/content/SceneContent.h"
#include "game/progression/DailyBonus.h"
#include "game/progression/DailyBonusManager.h"

namespace game {

using namespace engine;
using namespace game::widgets;

namespace {
const Vec2 kCardSize(640, 560);
const Color kCardColor(0.1f, 0.14f, 0.3f, 0.96f);
const Color kDayColor(0.2f, 0.3f, 0.58f);
const Color kGold(0.98f, 0.78f, 0.2f);
const Color kCheckColor(0.3f, 0.9f, 0.4f);
const Vec2 kDaySize(112, 200);
constexpr float kDaySpacing = 120;
constexpr int kRewards[DailyBonusManager::kStreakDays] = {40, 60, 100, 150, 200};
}  // namespace

void BuildDailyBonus(SceneContent& c) {
    c.scene.CreateObject("DailyBonusManager")->AddComponent<DailyBonusManager>();
    GameObject* panel = c.screens.dailyBonusPnl;
    if (!panel) return;
    auto* bonus = panel->AddComponent<DailyBonus>();

    ui::Image* card = Box(c.scene, panel, "DailyBonusCard", {0, 60}, kCardSize, kCardColor);
    GameObject* k = &card->gameObject();
    ui::Text* title = Label(c.scene, k, "DailyBonusTitle", {0, 215}, {600, 80}, "DAILY BONUS", 56, kGold);
    title->bold = true;
    Chinese(title, "每日奖励");
    Chinese(Label(c.scene, k, "DailyBonusHint", {0, 150}, {600, 50}, "LOG IN EVERY DAY FOR MORE COINS", 28),
            "每天登录，金币更多");

    PicturePtr coin = CoinPicture(64), check = CheckMarkPicture(64);
    for (int i = 0; i < DailyBonusManager::kStreakDays; ++i) {
        const float x = (static_cast<float>(i) - 2) * kDaySpacing;
        ui::Image* day = Box(c.scene, k, "Day" + std::to_string(i + 1), {x, -10}, kDaySize, kDayColor);
        GameObject* d = &day->gameObject();
        Chinese(Label(c.scene, d, "DayTxt", {0, 70}, {110, 40}, "DAY " + std::to_string(i + 1), 26),
                "第" + std::to_string(i + 1) + "天");
        Box(c.scene, d, "DayCoin", {0, 5}, {60, 60}, Color::White(), coin)->raycastTarget = false;
        Label(c.scene, d, "DayRewardTxt", {0, -60}, {110, 44}, std::to_string(kRewards[i]), 34, kGold)->bold = true;
        ui::Image* mark = Box(c.scene, d, "CheckMark", {0, 5}, {90, 90}, kCheckColor, check);
        mark->raycastTarget = false;
        mark->gameObject().SetActive(false);
        bonus->dailyBonusCheckMarkArray.emplace_back(&mark->gameObject());
    }
    Chinese(Label(c.scene, k, "DailyBonusCollectTxt", {0, -210}, {600, 60}, "TAP ANYWHERE TO COLLECT", 34),
            "点击任意处领取");
}

}  // namespace game
