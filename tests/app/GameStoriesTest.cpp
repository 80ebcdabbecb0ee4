// Whole-game stories played headless through the program, as QA scripts play them: the
// snapshots, the host log and the preference database show what happened.
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "ProgramRunner.h"

namespace {

using nlohmann::json;

// The two starts are only 23 hours apart but fall on different dates, so the bonus has to go by
// the calendar day and not by 24 hours passed.
constexpr const char* kToday = "2026-12-23T10:00:00";
constexpr const char* kTomorrow = "2026-12-24T09:00:00";
// A release anywhere collects the daily bonus of a first start of the day (here in an empty
// corner, so that on a later start the same press hits nothing on the main menu).
constexpr const char* kCollectBonus = R"({"at": 0.5, "down": [60, 1250]}
{"at": 0.55, "up": true}
)";

// Play may be called several times in a test. The preference database stays between the calls, so
// each further call is a restart of the game on the same store.
class GameStories : public ProgramRun {
protected:
    // Runs the game headless with a script; every frame's snapshot when `everyFrame`.
    std::vector<json> Play(const std::string& script, double seconds, const std::string& extra = "",
                           int dumpEvery = 1) {
        Write(P("script.jsonl"), script);
        // Removed so that a run that writes no snapshots cannot be judged by those of the run
        // before.
        std::filesystem::remove(P("dump.jsonl"));
        Outcome r = Run("--headless --seconds " + std::to_string(seconds) + " --prefs " + P("prefs.db") + " --script " +
                        P("script.jsonl") + " --dump " + P("dump.jsonl") + " --dump-every " + std::to_string(dumpEvery) +
                        " --host-log " + P("host.jsonl") + " " + extra);
        // A fatal assertion needs a void function, so a failed run is reported with its error text
        // and the lines are returned anyway. Callers that take the front or back need at least one
        // snapshot.
        EXPECT_EQ(r.code, 0) << r.err;
        return Lines(P("dump.jsonl"));
    }
    // Adds "Btn" to the mode, so "LoopDrive" taps "LoopDriveBtn". The run starts at about 1.5 s,
    // so a program run of 11.5 s leaves 10 s of play.
    static std::string Start(const char* mode) {
        return std::string(R"({"at": 1.0, "tap": ")") + mode + R"(Btn"}
{"at": 1.5, "tap": "StartBtn"}
)";
    }
    // Returns a pointer into the given vector, or null when no snapshot matches. It is dead once
    // the vector is assigned anew, so callers copy what they need before the next Play.
    static const json* FirstWhere(const std::vector<json>& snaps, const std::function<bool(const json&)>& pred) {
        for (const json& s : snaps)
            if (pred(s)) return &s;
        return nullptr;
    }
    // An empty value becomes -1, which keeps it apart from a stored 0. Other text must begin with
    // a number, or std::stoi throws.
    static int Int(const std::string& text) { return text.empty() ? -1 : std::stoi(text); }
};

TEST_F(GameStories, FirstStartSeedsTheStoreAndTheDailyBonusPaysOncePerDay) {
    auto snaps = Play(kCollectBonus, 1, std::string("--now ") + kToday);
    EXPECT_EQ(snaps.front()["topPanel"], "DailyBonus");
    EXPECT_EQ(snaps.back()["topPanel"], "MainMenu");
    // The values after the bonus was collected: the 40 coins are the first day's bonus, and the
    // streak stands at 1.
    const std::pair<const char*, const char*> seeded[] = {
        {"CoinsNum", "40"},     {"SoundState", "1"},       {"MusicState", "1"},          {"SkinBtnLockState", "1"},
        {"SelectedSkinIndex", "0"}, {"BestScore", "0"},     {"UsingSkinIndex", "1"},      {"CarLock1", "1"},
        {"MissionNumber", "1"}, {"MissionNumber_2", "1"},  {"ConsecutiveLogInNum", "1"}, {"LastLogIn", "20261223"},
    };
    for (const auto& [key, value] : seeded) EXPECT_EQ(PrefValue(key), value) << key;
    EXPECT_EQ(PrefValue("LoopDriveBestScore"), "");
    EXPECT_EQ(PrefValue("OperateMode"), "");
    EXPECT_EQ(snaps.back()["coins"], 40);

    // The same day: straight to the main menu, and a release pays nothing.
    snaps = Play(kCollectBonus, 1, std::string("--now ") + kToday);
    EXPECT_EQ(snaps.back()["topPanel"], "MainMenu");
    EXPECT_EQ(PrefValue("CoinsNum"), "40");

    // The next calendar day: day two of the streak, 60 coins.
    snaps = Play(kCollectBonus, 1, std::string("--now ") + kTomorrow);
    EXPECT_EQ(PrefValue("ConsecutiveLogInNum"), "2");
    // The 40 coins from the first day plus 60 for the second.
    EXPECT_EQ(PrefValue("CoinsNum"), "100");
}

TEST_F(GameStories, FirstMissionsOfBothModes) {
    Play(kCollectBonus, 1);
    const std::string text = PrefValue("challenge?tag=mission");
    // The sample has two spaces where the number belongs, so it is the shortest text that could
    // hold both halves of the sentence.
    ASSERT_GE(text.size(), std::string("DESTROY  COPS IN TOTAL").size());
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(text.rfind("DESTROY ", 0), 0u) << text;
    EXPECT_NE(text.find(" COPS IN TOTAL"), std::string::npos) << text;
    const int cops = Int(PrefValue("challenge?tag=max"));
    EXPECT_GE(cops, 10);
    EXPECT_LE(cops, 12);
    // The survival target is one of three values and may differ between new stores. Tests that
    // depend on it have to read it from the store.
    const std::set<int> survival = {105, 110, 115};
    EXPECT_TRUE(survival.count(Int(PrefValue("challenge?tag2=max")))) << PrefValue("challenge?tag2=max");
}

TEST_F(GameStories, SteeringStyleSoundAndMusicAreStored) {
    // The first tap waits until 1.0 s, when the bonus panel is gone. Sound and music are seeded
    // with 1, so one tap each must leave 0 in the store.
    std::string script = std::string(kCollectBonus) + R"({"at": 1.0, "tap": "TwoHandBtn"}
{"at": 1.5, "tap": "SettingBtn"}
{"at": 2.0, "tap": "SoundBtn"}
{"at": 2.5, "tap": "MusicBtn"}
{"at": 3.0, "tap": "SettingCloseBtn"}
)";
    auto snaps = Play(script, 3.5);
    EXPECT_EQ(PrefValue("OperateMode"), "TwoHand");
    EXPECT_EQ(snaps.back()["operateMode"], "TwoHand");
    EXPECT_EQ(PrefValue("SoundState"), "0");
    EXPECT_EQ(PrefValue("MusicState"), "0");
    EXPECT_EQ(snaps.back()["topPanel"], "MainMenu");
}

TEST_F(GameStories, ChineseDevicesGetChineseTexts) {
    auto snaps = Play(kCollectBonus, 1, "--lang zh_CN");
    const json& texts = snaps.back()["texts"];
    int chinese = 0;
    // In UTF-8, the characters U+4000 to U+9FFF, which include the common Chinese ones, start with
    // a byte from E4 to E9. Bytes inside a character lie between 80 and BF, so they cannot match
    // by accident.
    for (const auto& [name, value] : texts.items())
        if (value.get<std::string>().find_first_of("\xe4\xe5\xe6\xe7\xe8\xe9") != std::string::npos) ++chinese;
    EXPECT_GE(chinese, 3) << texts.dump();
}

TEST_F(GameStories, AModeChoiceIsReportedAndARunScoresByTheSecond) {
    auto snaps = Play(std::string(kCollectBonus) + Start("CarVsCops"), 11.5);
    auto host = Lines(P("host.jsonl"));
    // The parameters are compared as text and not as parsed JSON, so the order of their members
    // counts too.
    bool reported = std::any_of(host.begin(), host.end(), [](const json& h) {
        return h["method"] == "postMessage_QEV" && h["args"][0] == "Button_Event" &&
               h["args"][1] == R"({"page":"menu","btn_name":"menu_gameMode","btn_type":"0"})";
    });
    EXPECT_TRUE(reported);
    EXPECT_EQ(snaps.back()["topPanel"], "InGame");
    EXPECT_NEAR(snaps.back()["score"].get<int>(), 10, 1) << "1 point a second in CarVsCops";
    // The stored best may trail the score on screen by one point.
    EXPECT_GE(Int(PrefValue("BestScore")), snaps.back()["score"].get<int>() - 1) << "raised while the run goes";

    // The autopilot is needed because an unsteered car dies on the walls in this mode. Ten seconds
    // at 5 points each give 50.
    snaps = Play(std::string(kCollectBonus) + Start("LoopDrive"), 11.5, "--autopilot");
    EXPECT_EQ(snaps.back()["topPanel"], "InGame");
    EXPECT_NEAR(snaps.back()["score"].get<int>(), 50, 2) << "5 points a second in LoopDrive";
    EXPECT_GE(Int(PrefValue("LoopDriveBestScore")), 45);
}

TEST_F(GameStories, WallHitsEndAShortLoopRunAfterHalfASecondWithTheBackKeyDropped) {
    auto snaps = Play(std::string(kCollectBonus) + Start("LoopDrive"), 20);
    const json* over = FirstWhere(snaps, [](const json& s) { return s["gameState"] == "GameOver"; });
    ASSERT_NE(over, nullptr) << "the car hits the walls until it dies";
    // Copied out of the snapshot because the second Play below replaces the vector that it points
    // into.
    const int death = (*over)["frame"];
    EXPECT_EQ((*over)["topPanel"], "InGame");
    EXPECT_TRUE((*over)["isGameOverButPnlNotShowing"].get<bool>());
    EXPECT_LT((*over)["score"].get<int>(), 96) << "too few points for a revive";
    const json* shown = FirstWhere(snaps, [](const json& s) { return s["topPanel"] == "GameOver"; });
    ASSERT_NE(shown, nullptr);
    // Thirty frames at 60 a second are the half second between the death and its panel.
    EXPECT_NEAR((*shown)["frame"].get<int>() - death, 30, 1) << "the game-over panel 0.5 s later";

    // The same run with the back key during the wait: nothing happens, then or later.
    const double during = (death + 10) / 60.0;
    snaps = Play(std::string(kCollectBonus) + Start("LoopDrive") + R"({"at": )" + std::to_string(during) +
                     R"(, "key": "Escape"})" + "\n",
                 20);
    shown = FirstWhere(snaps, [](const json& s) { return s["topPanel"] == "GameOver"; });
    ASSERT_NE(shown, nullptr);
    EXPECT_NEAR((*shown)["frame"].get<int>() - death, 30, 1);
    // The key press neither hurried the panel nor was kept for it: a remembered press would have
    // left the game-over screen by now.
    EXPECT_EQ(snaps.back()["topPanel"], "GameOver");
}

// A LoopDrive run kept alive by the autopilot until it has 100 points, then left to hit the
// walls: the revive offer opens.
std::string ReviveRun(const std::string& afterDeath) {
    // From 1.5 s to 21.0 s at 5 points a second is about 97 points, just over the 95 that a revive
    // offer takes. The pointer goes down there and stays down, so the caller's lines must lift it
    // again.
    return std::string(kCollectBonus) + R"({"at": 1.0, "tap": "LoopDriveBtn"}
{"at": 1.5, "tap": "StartBtn"}
{"at": 21.0, "down": [375, 900]}
)" + afterDeath;
}

TEST_F(GameStories, ACompletedReviveVideoContinuesWhereTheCarDied) {
    std::string taps = R"({"at": 24.9, "up": true}
)";
    // The moment of death is not known to the script, so the video button is tapped six times,
    // every half second from 25.0 s to 27.5 s, to catch the offer while it is open.
    for (double t = 25.0; t < 28.0; t += 0.5) taps += R"({"at": )" + std::to_string(t) + R"(, "tap": "ReviveVideoBtn"})" + "\n";
    auto snaps = Play(ReviveRun(taps), 32, "--autopilot");
    const json* offer = FirstWhere(snaps, [](const json& s) { return s["topPanel"] == "Revive"; });
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ((*offer)["gameState"], "RevivingCd");
    EXPECT_GT((*offer)["score"].get<int>(), 95);
    // Takes the first Playing snapshot of the whole run as the moment after the revive, and so
    // relies on no earlier frame reporting that state. The position check below would expose a
    // snapshot from the start of the run.
    const json* back = FirstWhere(snaps, [](const json& s) { return s["gameState"] == "Playing"; });
    ASSERT_NE(back, nullptr) << "the video completes";
    EXPECT_EQ((*back)["topPanel"], "InGame");
    EXPECT_EQ((*back)["player"]["health"], 3);
    EXPECT_TRUE((*back)["player"]["active"].get<bool>());
    // Where it died, give or take the one frame it has driven since.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR((*back)["player"]["pos"][i].get<double>(), (*offer)["player"]["pos"][i].get<double>(), 0.2);
    EXPECT_EQ(snaps.back()["topPanel"], "InGame") << "the autopilot drives on";
    EXPECT_GT(snaps.back()["score"].get<int>(), (*back)["score"].get<int>());
}

TEST_F(GameStories, ARefusedOfferShowsGameOverAtOnceAndBackReturnsToTheStartScreen) {
    std::string afterDeath = R"({"at": 24.9, "up": true}
{"at": 26.5, "tap": "XBtn"}
{"at": 27.5, "key": "Escape"}
)";
    auto snaps = Play(ReviveRun(afterDeath), 28.5, "--autopilot");
    const json* over = FirstWhere(snaps, [](const json& s) { return s["gameState"] == "GameOver"; });
    ASSERT_NE(over, nullptr);
    // State and panel are read from the same snapshot, the first one with GameOver, so a wait of
    // even one frame would show.
    EXPECT_EQ((*over)["topPanel"], "GameOver") << "no 0.5 s wait after a refusal";
    // The back key at 27.5 s leaves the game-over screen and also readies the next run: the car is
    // active again with full health.
    const json& last = snaps.back();
    EXPECT_EQ(last["topPanel"], "SubModeStart");
    EXPECT_EQ(last["gameState"], "Start");
    EXPECT_TRUE(last["player"]["active"].get<bool>());
    EXPECT_EQ(last["player"]["health"], 3);
}

TEST_F(GameStories, TheQuitPanelsYesQuitsTheProgram) {
    std::string script = std::string(kCollectBonus) + R"({"at": 1.0, "key": "Escape"}
{"at": 1.5, "tap": "QuitYesBtn"}
)";
    auto snaps = Play(script, 30);
    // The quit comes soon after 1.5 s, around frame 90, while the limit of 30 s would be frame
    // 1800.
    EXPECT_LT(snaps.back()["frame"].get<int>(), 200) << "quit long before the time limit";
    const json* quitPanel = FirstWhere(snaps, [](const json& s) { return s["topPanel"] == "QuitPnl"; });
    EXPECT_NE(quitPanel, nullptr);
}

TEST_F(GameStories, LoopSurvivalProgressSurvivesARestartAndACompletedMissionPays30) {
    // The first start creates the missions and collects the bonus, so the later scripts can go
    // straight to the menu. The survival target is read here because it varies.
    const int target = [&] {
        Play(kCollectBonus, 1);
        return Int(PrefValue("challenge?tag2=max"));
    }();
    // The autopilot does not dodge the police cars: each run has collisions switched off on the
    // settings screen first, so that it lasts as long as the story needs.
    const std::string untouchable = R"({"at": 0.3, "tap": "SettingBtn"}
{"at": 0.4, "tap": "DevToolsBtn"}
{"at": 0.5, "tap": "noColliderToggle"}
{"at": 0.7, "tap": "SettingCloseBtn"}
)";
    // Only the store matters in these runs, so snapshots are written just every 600 frames. Play
    // lasts from 1.5 s to 21.5 s, which gives the 20 s checked below.
    Play(untouchable + Start("LoopDrive"), 21.5, "--autopilot", 600);
    const int afterFirst = Int(PrefValue("challenge?tag2=current"));
    EXPECT_NEAR(afterFirst, 20, 1);
    Play(untouchable + Start("LoopDrive"), 11.5, "--autopilot", 600);
    EXPECT_NEAR(Int(PrefValue("challenge?tag2=current")), afterFirst + 10, 1) << "kept across starts";

    // Survive the rest of the target, go back to the start screen: the mission pays 30.
    const int coins = Int(PrefValue("CoinsNum"));
    // Two runs have already counted, so with a target of 105 and 20 after the first run this gives
    // 105 - 20 - 10 + 3 = 78 s. The 3 s on top absorb the rounding of the earlier runs.
    const double runFor = target - afterFirst - 10 + 3;
    Play(untouchable + Start("LoopDrive") + R"({"at": )" + std::to_string(1.5 + runFor) + R"(, "key": "Escape"})" + "\n",
         1.5 + runFor + 3, "--autopilot", 600);
    EXPECT_EQ(Int(PrefValue("MissionNumber_2")), 2);
    EXPECT_EQ(Int(PrefValue("CoinsNum")), coins + 30);
}

TEST_F(GameStories, TheSkipMissionVideoCompletesTheMissionWithoutCoins) {
    Play(kCollectBonus, 1);
    const int coins = Int(PrefValue("CoinsNum"));
    // The back key and the second tap on the mode leave the start screen and enter it again after
    // the video has had 2.5 s to finish.
    Play(R"({"at": 1.0, "tap": "CarVsCopsBtn"}
{"at": 1.5, "tap": "SkipMissionBtn"}
{"at": 4.0, "key": "Escape"}
{"at": 4.5, "tap": "CarVsCopsBtn"}
)",
         6);
    EXPECT_EQ(Int(PrefValue("MissionNumber")), 2);
    // A mission finished by playing pays 30 coins; one skipped with a video must leave the balance
    // as it was.
    EXPECT_EQ(Int(PrefValue("CoinsNum")), coins);
}

}  // namespace
