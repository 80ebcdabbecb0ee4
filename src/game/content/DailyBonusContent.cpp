/*
 * Fills the daily bonus panel from code. A manager object goes into the scene, then the panel gets
 * a DailyBonus component and a card with one box per streak day. Each box shows the reward that
 * DailyBonusManager gives for its day and holds a hidden check mark, which is handed to the
 * component.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ProgressionContent.h"
#include "game/content/Pictures.h"
#include "game/content/SceneContent.h"
#include "game/content/screens/ScreenKit.h"
#include "game/progression/DailyBonus.h"
#include "game/progression/DailyBonusManager.h"

namespace game {

using namespace engine;
using namespace game::screens;

namespace {
const Vec2 kCardSize(640, 560);
const Color kCardColor(0.1f, 0.14f, 0.3f, 0.96f);
const Color kDayColor(0.2f, 0.3f, 0.58f);
const Color kGold(0.98f, 0.78f, 0.2f);
const Color kCheckColor(0.3f, 0.9f, 0.4f);
const Vec2 kDaySize(112, 200);
constexpr float kDaySpacing = 120;
}  // namespace

void BuildDailyBonus(SceneContent& c) {
    // Created ahead of the panel check, so the scene has its manager even when there is no panel.
    c.scene.CreateObject("DailyBonusManager")->AddComponent<DailyBonusManager>();
    GameObject* panel = c.screens.dailyBonusPnl;
    if (!panel) return;
    auto* bonus = panel->AddComponent<DailyBonus>();

    GameObject* k = Box(c.scene, "DailyBonusCard", panel, {0, 60}, kCardSize, kCardColor);
    Text(c.scene, "DailyBonusTitle", k, {0, 215}, {600, 80}, {"DAILY BONUS", "每日奖励"}, 56, kGold)->bold = true;
    Text(c.scene, "DailyBonusHint", k, {0, 150}, {600, 50}, {"LOG IN EVERY DAY FOR MORE COINS", "每天登录，金币更多"}, 28);

    // Made once here and shared by all the day boxes.
    PicturePtr coin = CoinPicture(64), check = CheckMarkPicture(64);
    for (int i = 0; i < DailyBonusManager::kStreakDays; ++i) {
        // Index 2 sits at x = 0, so day 1 is at -240 and day 4 at 120; the row is centred only for
        // five days.
        const float x = (static_cast<float>(i) - 2) * kDaySpacing;
        const std::string n = std::to_string(i + 1);
        GameObject* d = Box(c.scene, "Day" + n, k, {x, -10}, kDaySize, kDayColor);
        Text(c.scene, "DayTxt", d, {0, 70}, {110, 40}, Label(("DAY " + n).c_str(), ("第" + n + "天").c_str()), 26);
        ImageBox(c.scene, "DayCoin", d, {0, 5}, {60, 60}, Color::White(), coin)->raycastTarget = false;
        // Days count from 1 here, while i counts from 0.
        const std::string coins = std::to_string(DailyBonusManager::CoinsOfDay(i + 1));
        Text(c.scene, "DayRewardTxt", d, {0, -60}, {110, 44}, Label(coins.c_str()), 34, kGold)->bold = true;
        ui::Image* mark = ImageBox(c.scene, "CheckMark", d, {0, 5}, {90, 90}, kCheckColor, check);
        mark->raycastTarget = false;
        mark->gameObject().SetActive(false);
        // Appended in day order, so entry i belongs to day i + 1.
        bonus->dailyBonusCheckMarkArray.emplace_back(&mark->gameObject());
    }
    Text(c.scene, "DailyBonusCollectTxt", k, {0, -210}, {600, 60}, {"TAP ANYWHERE TO COLLECT", "点击任意处领取"}, 34);
}

}  // namespace game
