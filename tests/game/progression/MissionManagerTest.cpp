/*
 * Checks the missions of both game modes: their creation, progress, completion, celebration and
 * skipping. State lives in the preferences, under `challenge?tag` keys for CarVsCops and
 * `challenge?tag2` keys for LoopDrive, so the tests read and sometimes write those directly.
 * Completing a mission only marks it; the next showing of the start panel celebrates, pays and
 * brings the new mission after about a second. A skip moves on at once and pays nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>

#include "game/progression/ProgressionScene.h"

using namespace engine;
using namespace game;
using DC = DataController;
using MT = MissionManager::MissionType;

namespace {

// Reads the number out of a mission text. The whole text must match, so wrong wording gives -1,
// which is never a valid target. Prefix and suffix go into the pattern as they are and must hold
// no regex characters.
int TargetIn(const std::string& text, const std::string& prefix, const std::string& suffix) {
    std::smatch m;
    std::regex re(prefix + "([0-9]+)" + suffix);
    return std::regex_match(text, m, re) ? std::stoi(m[1]) : -1;
}

// Completes the current mission of the current mode through its own kind of progress.
void Complete(ProgressionScene& s) {
    const bool loop = DC::gameMode == DC::GameMode::LoopDrive;
    const int row = s.prefs.GetInt(loop ? "challenge?tag2=type" : "challenge?tag=type");
    static const MT carVsCops[] = {MT::DestroyOneCop, MT::SurviveOneSecond, MT::GetOneCoin, MT::GetOneScore,
                                   MT::ActivateOneCombo};
    static const MT loopDrive[] = {MT::SurviveOneSecond, MT::GetOneCoin, MT::GetOneScore};
    // The tables follow the row order of each mode. Higher rows are the one-run twins and repeat
    // that order, so row 7 in CarVsCops is 7 % 5 = 2, a coin mission.
    const MT type = loop ? loopDrive[row % 3] : carVsCops[row % 5];
    // One event carries the full target, so the mission completes whatever progress it had.
    s.missions->UpdateMission(type, s.prefs.GetInt(loop ? "challenge?tag2=max" : "challenge?tag=max"));
}

// Targets are random, so 40 seeds are tried. Comparing whole sets checks two things: no target
// falls outside the allowed values, and each allowed value does turn up.
TEST(Missions, FirstLaunchCreatesOneTotalMissionPerModeWithinTheFirstTargets) {
    std::set<int> cops, seconds;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        ProgressionScene s(nullptr, seed);
        EXPECT_EQ(DC::gameMode, DC::GameMode::CarVsCops);
        EXPECT_EQ(s.prefs.GetInt("MissionNumber"), 1);
        EXPECT_EQ(s.prefs.GetInt("MissionNumber_2"), 1);
        EXPECT_EQ(s.prefs.GetInt("challenge?tag=type"), 0);
        EXPECT_EQ(s.prefs.GetInt("challenge?tag2=type"), 0);
        const int c = TargetIn(s.prefs.GetString("challenge?tag=mission"), "DESTROY ", " COPS IN TOTAL");
        const int l = TargetIn(s.prefs.GetString("challenge?tag2=mission"), "SURVIVE FOR ", " SECS IN TOTAL");
        EXPECT_EQ(s.prefs.GetInt("challenge?tag=max"), c);
        EXPECT_EQ(s.prefs.GetInt("challenge?tag2=max"), l);
        EXPECT_EQ(s.prefs.GetInt("Mode_1_Mission_0_num2"), c);
        EXPECT_EQ(s.prefs.GetString("challenge?tag=missionChinese"), "总共消灭 " + std::to_string(c) + " 辆警车");
        cops.insert(c);
        seconds.insert(l);
    }
    EXPECT_EQ(cops, (std::set<int>{10, 11, 12}));
    EXPECT_EQ(seconds, (std::set<int>{105, 110, 115}));
}

TEST(Missions, ShowingTheModeStartPanelShowsTextAndNumberPerModeAndLanguage) {
    ProgressionScene s;
    s.missions->OnMissionShowing();
    EXPECT_EQ(s.missionText->text, s.prefs.GetString("challenge?tag=mission"));
    EXPECT_EQ(s.missionNum->text, "MISSION 1");
    DC::gameMode = DC::GameMode::LoopDrive;
    LanguageManager::isChineseVersion = true;
    s.missions->OnMissionShowing();
    EXPECT_EQ(s.missionText->text, s.prefs.GetString("challenge?tag2=missionChinese"));
    EXPECT_EQ(s.missionNum->text, "任务 1");
}

TEST(Missions, LoopDriveSurvivalProgressAdvancesAndSurvivesARestart) {
    MemoryPrefStore saved;
    {
        ProgressionScene s;
        DC::gameMode = DC::GameMode::LoopDrive;
        for (int i = 0; i < 30; ++i) s.missions->UpdateMission(MT::SurviveOneSecond, 1);
        // These three events do not match the survival mission, so progress must stay at the 30
        // seconds counted above.
        s.missions->UpdateMission(MT::DestroyOneCop, 1);
        s.missions->UpdateMission(MT::ActivateOneCombo, 1);
        s.missions->UpdateMission(MT::GetOneCoin, 1);
        EXPECT_EQ(s.prefs.GetInt("challenge?tag2=current"), 30);
        EXPECT_EQ(s.prefs.GetInt("challenge?tag=current"), 0) << "the other mode's mission is untouched";
        saved = s.prefs;
    }
    ProgressionScene again(&saved);
    EXPECT_EQ(again.prefs.GetString("challenge?tag2=mission"), saved.GetString("challenge?tag2=mission"))
        << "a second start creates no new mission";
    DC::gameMode = DC::GameMode::LoopDrive;
    again.missions->OnMissionShowing();
    EXPECT_EQ(again.prefs.GetInt("challenge?tag2=current"), 30) << "a total mission keeps its progress";
    // The bar is read after a short wait and not straight after the showing. With a target of 105
    // it stands at 30 / 105, about 0.29.
    again.Seconds(0.6f);
    EXPECT_FLOAT_EQ(again.bar->fillAmount(), 30.0f / static_cast<float>(again.prefs.GetInt("challenge?tag2=max")));
}

TEST(Missions, CompletionIsCelebratedOnTheNextVisitWithThirtyCoinsAndANewMission) {
    ProgressionScene s;
    DC::topPanel = DC::TopPanel::InGame;
    const int max = s.prefs.GetInt("challenge?tag=max");
    // Stops one short of the target, so the next event crosses it. With a target of 10 the count
    // would go from 9 to 14, and the extra 4 do not carry over to the next mission.
    s.missions->UpdateMission(MT::DestroyOneCop, max - 1);
    EXPECT_EQ(s.prefs.GetInt("MissionStateCompleted"), 0);
    s.missions->UpdateMission(MT::DestroyOneCop, 5);  // passes the target: the surplus is lost
    EXPECT_EQ(s.prefs.GetInt("MissionStateCompleted"), 1);
    EXPECT_EQ(s.prefs.GetInt("challenge?tag=current"), 0);
    // The number goes up at completion, not at the celebration, which is why it is still 2 at the
    // end of the test.
    EXPECT_EQ(s.prefs.GetInt("MissionNumber"), 2);
    EXPECT_TRUE(s.popUp->gameObject().activeSelf()) << "completed during a run: the pop-up shows";
    EXPECT_EQ(s.audio->Count(AudioAction::Play, "EffectAudioSource", "missionCompleted"), 1);
    s.missions->UpdateMission(MT::DestroyOneCop, 100);
    EXPECT_EQ(s.prefs.GetInt("challenge?tag=current"), 0) << "events after completion change nothing";
    s.Seconds(1.1f);
    EXPECT_FALSE(s.popUp->gameObject().activeSelf()) << "the pop-up hides after its flash";
    EXPECT_EQ(s.Coins(), 0) << "no coins before the celebration";

    DC::topPanel = DC::TopPanel::SubModeStart;
    s.missions->OnMissionShowing();
    s.missions->OnMissionShowing();  // shown twice during the wait: still one new mission
    EXPECT_EQ(s.missionNum->text, "MISSION 2");
    // The two waits stand on either side of one second: nothing is paid at 0.9, and the reward is
    // there at 1.1.
    s.Seconds(0.9f);
    EXPECT_EQ(s.Coins(), 0);
    s.Seconds(0.2f);
    EXPECT_EQ(s.Coins(), MissionManager::kMissionReward);
    EXPECT_EQ(s.prefs.GetInt("MissionStateCompleted"), 0);
    EXPECT_EQ(s.prefs.GetInt("challenge?tag=type"), 1) << "the cycle goes on to the survival row";
    EXPECT_NE(TargetIn(s.missionText->text, "SURVIVE FOR ", " SECS IN TOTAL"), -1);
    // A longer wait shows that the second showing did not queue another reward.
    s.Seconds(3);
    EXPECT_EQ(s.Coins(), MissionManager::kMissionReward);
    EXPECT_EQ(s.prefs.GetInt("MissionNumber"), 2);
}

TEST(Missions, CompletionOutsideARunShowsNoPopUp) {
    ProgressionScene s;
    DC::topPanel = DC::TopPanel::MainMenu;
    Complete(s);
    EXPECT_FALSE(s.popUp->gameObject().activeSelf());
    EXPECT_EQ(s.audio->Count(AudioAction::Play, "EffectAudioSource", "missionCompleted"), 1);
}

// The first five missions come in table order. After that, each position in the cycle may give a
// row from 0 to 4 or its one-run twin, five rows higher.
TEST(Missions, OneRunProgressRestartsAtEveryVisitAfterFiveCompletions) {
    ProgressionScene s;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.prefs.GetInt("challenge?tag=type"), i) << "total rows in table order before five completions";
        s.missions->SkipMission();
    }
    EXPECT_EQ(s.prefs.GetInt("I_am_noob"), 1);
    EXPECT_EQ(s.prefs.GetInt("NoobCompleteChallengeTimes"), 5);
    EXPECT_EQ(s.prefs.GetInt("MissionNumber"), 6);
    EXPECT_EQ(s.Coins(), 0) << "skips pay nothing";

    std::set<int> rows;
    for (int i = 0; i < 40; ++i) {
        const int row = s.prefs.GetInt("challenge?tag=type");
        rows.insert(row);
        EXPECT_EQ(row % 5, (5 + i) % 5) << "a row or its one-run twin, in cycle order";
        if (row >= 5) {
            s.missions->UpdateMission(MT::DestroyOneCop, 0);
            // Progress is written straight to the preferences because the kind of event a row
            // accepts differs from row to row. The showing must then clear it.
            s.prefs.SetInt("challenge?tag=current", 3);
            s.missions->OnMissionShowing();
            EXPECT_EQ(s.prefs.GetInt("challenge?tag=current"), 0);
        }
        s.missions->SkipMission();
    }
    EXPECT_EQ(s.prefs.GetInt("NoobCompleteChallengeTimes"), 5) << "counting stops once the flag is set";
    // Forty rounds pass the first position eight times, which gives both rows a chance to be
    // drawn.
    EXPECT_TRUE(rows.count(0) && rows.count(5)) << "both twins appear";
}

TEST(Missions, ARowsTargetGrowsEveryTimeItIsUsed) {
    ProgressionScene s;
    for (int i = 0; i < 3; ++i) s.missions->SkipMission();
    const int first = s.prefs.GetInt("challenge?tag=max");
    EXPECT_EQ(s.prefs.GetInt("challenge?tag=type"), 3);
    EXPECT_TRUE(first == 550 || first == 600) << first;
    for (int i = 0; i < 5; ++i) s.missions->SkipMission();
    ASSERT_EQ(s.prefs.GetInt("challenge?tag=type") % 5, 3);
    // The position may hold row 3 or its twin, row 8. Growth is compared only when row 3 itself
    // returns: from 550 it goes to 600 or 650.
    if (s.prefs.GetInt("challenge?tag=type") == 3) {
        const int second = s.prefs.GetInt("challenge?tag=max");
        EXPECT_TRUE(second == first + 50 || second == first + 100) << second;
    }
    // Forces the score row with no progress, so that the score event below is accepted whichever
    // row was drawn.
    s.prefs.SetInt("challenge?tag=type", 3);
    s.prefs.SetInt("challenge?tag=current", 0);
    s.missions->UpdateMission(MT::GetOneScore, 30);
    EXPECT_EQ(s.prefs.GetInt("challenge?tag=current"), 30) << "a score event adds its points at once";
}

TEST(Missions, SkipByVideoCompletesWithoutCoinsOnlyWhenTheVideoIsWatched) {
    ProgressionScene s;
    const std::string before = s.prefs.GetString("challenge?tag=mission");
    s.missions->OnSkipMissionBtnClick();
    EXPECT_EQ(s.host.videos, 1);
    // An empty list must stop the test here, since calling back() on it is undefined.
    ASSERT_FALSE(s.host.messages.empty());
    EXPECT_EQ(s.host.messages.back(),
              R"(Video_Event {"page":"skip_mission","btn_name":"skip_mission_video","btn_type":"1"})");
    s.Frames(5);
    EXPECT_EQ(s.prefs.GetInt("MissionNumber"), 1) << "nothing before the video completes";
    s.CompleteVideo();
    EXPECT_EQ(s.prefs.GetInt("MissionNumber"), 2);
    EXPECT_EQ(s.prefs.GetInt("MissionStateCompleted"), 0);
    EXPECT_EQ(s.prefs.GetInt("challenge?tag=type"), 1);
    EXPECT_EQ(s.missionNum->text, "MISSION 2");
    EXPECT_EQ(s.host.messages.back(),
              R"(Video_Event {"page":"skip_mission","btn_name":"skip_mission_success","btn_type":"0"})");
    // Two seconds is longer than the celebration delay, so a late reward would show up.
    s.Seconds(2);
    EXPECT_EQ(s.Coins(), 0);
}

// Completion has already raised the mission number to 2 and counted once; skipping before the
// celebration must not do either again.
TEST(Missions, SkippingAMissionAwaitingItsCelebrationCountsItOnce) {
    ProgressionScene s;
    Complete(s);
    s.missions->SkipMission();
    EXPECT_EQ(s.prefs.GetInt("MissionNumber"), 2);
    EXPECT_EQ(s.prefs.GetInt("NoobCompleteChallengeTimes"), 1);
}

TEST(Missions, CelebrationFliesTheRewardCoinsToTheCounterAndHidesThem) {
    ProgressionScene s;
    GameObject* counter = s.Control(s.canvas, "CoinsNumTxt");
    counter->GetComponent<ui::RectTransform>()->SetAnchoredPosition({200, 500});
    GameObject* coin = s.Control(s.canvas, "EffectCoin");
    coin->GetComponent<ui::RectTransform>()->SetAnchoredPosition({-100, 0});
    s.Frame();
    s.missions->coinDestination = counter;
    s.missions->effectCoins = {coin};
    s.missions->OnCreate();  // takes the coins' start positions again, as at creation
    // Hidden first, so that finding it active after the showing proves the effect turned it on.
    coin->SetActive(false);
    Complete(s);
    s.missions->OnMissionShowing();
    EXPECT_TRUE(coin->activeSelf());
    // The flight takes about a second. Halfway, the coin has left (-100, 0) towards the counter at
    // (200, 500); at 1.05 seconds it is hidden.
    s.Seconds(0.5f);
    const Vec2 halfway = coin->GetComponent<ui::RectTransform>()->anchoredPosition();
    EXPECT_GT(halfway.x, -100);
    EXPECT_GT(halfway.y, 0);
    s.Seconds(0.55f);
    EXPECT_FALSE(coin->activeSelf());
    // No frame runs before the check, so the coin has to be put back at its start as the effect
    // begins.
    s.missions->ShowFinishMissionCoinEffect();
    EXPECT_FLOAT_EQ(coin->GetComponent<ui::RectTransform>()->anchoredPosition().x, -100) << "each effect starts over";
}

}  // namespace
