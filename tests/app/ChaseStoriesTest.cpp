// The chase played headless through the program: the spawn schedules, the coins around the car,
// kills, combos and the missions they feed, seen through snapshots and the preference database.
#include <cmath>
#include <functional>

#include "ProgramRunner.h"

namespace {

using nlohmann::json;

constexpr double kGrid = 7;  // the coin grid's cell

// Collects the daily bonus with a release in an empty corner.
constexpr const char* kCollectBonus = R"({"at": 0.5, "down": [60, 1250]}
{"at": 0.55, "up": true}
)";
// Switches the tuning panel's no-collision toggle on (its section unfolded first): the car takes
// no hits, so a run lasts as long as a story needs while police cars still crash into it and into
// each other.
constexpr const char* kInvincible = R"({"at": 1.0, "tap": "SettingBtn"}
{"at": 1.3, "tap": "DevToolsBtn"}
{"at": 1.6, "tap": "noColliderToggle"}
{"at": 2.0, "tap": "SettingCloseBtn"}
)";

std::string StartAt(double at, const char* mode) {
    return R"({"at": )" + std::to_string(at) + R"(, "tap": ")" + mode + R"(Btn"}
{"at": )" + std::to_string(at + 0.5) + R"(, "tap": "StartBtn"}
)";
}

class ChaseStories : public ProgramRun {
protected:
    std::vector<json> Play(const std::string& script, double seconds, const std::string& extra = "", int dumpEvery = 1) {
        Write(P("script.jsonl"), script);
        std::filesystem::remove(P("dump.jsonl"));
        Outcome r = Run("--headless --seed 3 --now 2026-06-01T10:00:00 --seconds " + std::to_string(seconds) +
                        " --prefs " + P("prefs.db") + " --script " + P("script.jsonl") + " --dump " + P("dump.jsonl") +
                        " --dump-every " + std::to_string(dumpEvery) + " " + extra);
        EXPECT_EQ(r.code, 0) << r.err;
        auto snaps = Lines(P("dump.jsonl"));
        EXPECT_FALSE(snaps.empty()) << "no snapshots";
        return snaps;
    }
    static std::vector<const json*> InRun(const std::vector<json>& snaps) {
        std::vector<const json*> out;
        for (const json& s : snaps)
            if (s["topPanel"] == "InGame") out.push_back(&s);
        return out;
    }
    // In-game times at which a member of `enemies` rose (from none before the run).
    static std::vector<double> Rises(const std::vector<const json*>& run, const char* member) {
        std::vector<double> out;
        if (!run.empty() && (*run[0])["enemies"][member].get<int>() > 0) out.push_back((*run[0])["inGameTime"].get<double>());
        for (std::size_t i = 1; i < run.size(); ++i)
            if ((*run[i])["enemies"][member].get<int>() > (*run[i - 1])["enemies"][member].get<int>())
                out.push_back((*run[i])["inGameTime"].get<double>());
        return out;
    }
    static double Axis(const json& v, int i) { return v[i].get<double>(); }
};

TEST_F(ChaseStories, CarVsCopsSendsSmallCarsAtOnceBigCarsFrom35sAndMissileAndHelicopterAt75s) {
    auto snaps = Play(std::string(kCollectBonus) + kInvincible + StartAt(2.5, "CarVsCops"), 3.5 + 80, "", 3);
    auto run = InRun(snaps);
    ASSERT_GT(run.size(), 100u);

    // Small cars: the first in the first second of the first run, later ones on the 2 s beat
    // (a beat lasts 121 frames: the timer drops its excess over 2 s).
    auto small = Rises(run, "existingSmall");
    ASSERT_GE(small.size(), 6u);
    EXPECT_LT(small[0], 1.0);
    const double beat = 121.0 / 60;
    for (double t : small) {
        const double beats = (t - small[0]) / beat;
        EXPECT_NEAR(beats, std::round(beats), 0.06 / beat) << t;
    }
    for (const json* s : run) EXPECT_LE((*s)["enemies"]["small"].get<int>(), 6);

    auto big = Rises(run, "existingBig");
    ASSERT_FALSE(big.empty());
    EXPECT_GE(big[0], 35.0);
    EXPECT_LT(big[0], 38.1);

    auto missiles = Rises(run, "existingMissile");
    auto helicopter = Rises(run, "helicopter");
    ASSERT_FALSE(missiles.empty());
    ASSERT_EQ(helicopter.size(), 1u) << "one helicopter a run";
    EXPECT_GE(missiles[0], 75.0);
    EXPECT_LT(missiles[0], 78.1);
    EXPECT_DOUBLE_EQ(helicopter[0], missiles[0]) << "the helicopter comes with the first missile";

    // The enemies of the list are the active ones, each of its kind and on the ground.
    const json& last = *run.back();
    int listed = 0;
    for (const json& e : last["enemyList"]) {
        if (e["kind"] != "helicopter") {
            EXPECT_NEAR(Axis(e["pos"], 1), 0.0, 1e-4);
        }
        ++listed;
    }
    const json& counts = last["enemies"];
    EXPECT_EQ(listed, counts["small"].get<int>() + counts["big"].get<int>() + counts["missile"].get<int>() +
                          counts["helicopter"].get<int>());
}

TEST_F(ChaseStories, EightCoinsSurroundTheCarAndFollowIt) {
    auto snaps = Play(std::string(kCollectBonus) + StartAt(1.0, "CarVsCops"), 8, "", 1);
    auto run = InRun(snaps);
    ASSERT_GT(run.size(), 300u);
    // Within two cells of the car; at the start also outside the middle cell, under the car.
    auto around = [](const json& s, bool atStart) {
        const json& car = s["player"]["pos"];
        int n = 0;
        for (const json& c : s["coinList"]) {
            const double dx = Axis(c, 0) - Axis(car, 0), dz = Axis(c, 2) - Axis(car, 2);
            EXPECT_LE(std::fabs(dx), 2 * kGrid + 1e-3);
            EXPECT_LE(std::fabs(dz), 2 * kGrid + 1e-3);
            if (atStart) {
                EXPECT_FALSE(std::fabs(dx) < kGrid - 1e-3 && std::fabs(dz) < kGrid - 1e-3) << "under the car";
            }
            ++n;
        }
        return n;
    };
    EXPECT_EQ(around(*run.front(), true), 8);
    // Some 30 units further on, the coins have leapfrogged along with the car.
    EXPECT_GT(Axis((*run.back())["player"]["pos"], 2) - Axis((*run.front())["player"]["pos"], 2), 25.0);
    EXPECT_EQ(around(*run.back(), false), 8);
}

TEST_F(ChaseStories, ACoinTakenRaisesTheStoredBalanceInTheSameFrame) {
    auto snaps = Play(std::string(kCollectBonus) + StartAt(1.0, "CarVsCops"), 40, "--autopilot", 1);
    auto run = InRun(snaps);
    auto taken = [](const json& s) {
        int n = 0;
        for (const json& c : s["coinList"]) n += Axis(c, 1) < -5;
        return n;
    };
    int pickups = 0;
    for (std::size_t i = 1; i < run.size(); ++i) {
        const int gained = (*run[i])["coins"].get<int>() - (*run[i - 1])["coins"].get<int>();
        if (gained == 0) continue;
        ++pickups;
        EXPECT_EQ(gained, 1);
        EXPECT_EQ(taken(*run[i]), taken(*run[i - 1]) + 1) << "the coin taken drops out of sight in that frame";
    }
    EXPECT_GE(pickups, 2) << "the autopilot makes for the coins";
}

TEST_F(ChaseStories, TheBackKeyEndsTheRunAndClearsTheField) {
    auto snaps = Play(std::string(kCollectBonus) + StartAt(1.0, "CarVsCops") + R"({"at": 9.0, "key": "Escape"})" + "\n",
                      10, "", 6);
    const json* during = nullptr;
    for (const json& s : snaps)
        if (s["topPanel"] == "InGame" && s["inGameTime"].get<double>() < 7.5) during = &s;
    ASSERT_NE(during, nullptr);
    EXPECT_GE((*during)["enemies"]["small"].get<int>(), 3);
    EXPECT_EQ((*during)["coinList"].size(), 8u);
    const json& last = snaps.back();
    EXPECT_EQ(last["topPanel"], "SubModeStart");
    EXPECT_TRUE(last["enemyList"].empty());
    EXPECT_TRUE(last["coinList"].empty());
}

TEST_F(ChaseStories, LoopDriveCarsCircleOnTheirTracesAndTheHelicopterComesAt45s) {
    // Kept alive by the autopilot to 50 s, then let go into the walls: a revive offer, refused.
    const std::string script = std::string(kCollectBonus) + StartAt(1.0, "LoopDrive") + R"({"at": 51.5, "down": [375, 900]}
{"at": 57.0, "up": true}
{"at": 57.5, "tap": "XBtn"}
)";
    auto snaps = Play(script, 60, "--autopilot", 3);
    auto run = InRun(snaps);
    auto small = Rises(run, "existingSmall");
    ASSERT_GE(small.size(), 3u);
    EXPECT_NEAR(small[0], 4.0, 0.1);
    EXPECT_NEAR(small[1], 22.0, 0.1);
    auto big = Rises(run, "existingBig");
    ASSERT_GE(big.size(), 3u);
    EXPECT_NEAR(big[1] - big[0], 10.0, 0.1);
    auto helicopter = Rises(run, "helicopter");
    ASSERT_EQ(helicopter.size(), 1u);
    EXPECT_NEAR(helicopter[0], 45.0, 0.1);
    for (const json* s : run) EXPECT_EQ((*s)["enemies"]["existingMissile"], 0) << "no missiles in LoopDrive";

    // A car that has arrived stays on its trace and drives round, forwards.
    const json& late = *run[run.size() - 40];
    int circling = 0;
    for (const json& e : late["enemyList"]) {
        if (e["kind"] == "helicopter") continue;
        const double r = std::hypot(Axis(e["pos"], 0), Axis(e["pos"], 2));
        if (r > 6.5) continue;  // still driving in
        EXPECT_NEAR(r, e["kind"] == "small" ? 5.7 : 4.0, 0.25) << e.dump();
        ++circling;
    }
    EXPECT_GE(circling, 3);

    // The game-over panel takes the helicopter and the coin off the field.
    const json& last = snaps.back();
    ASSERT_EQ(last["topPanel"], "GameOver");
    EXPECT_EQ(last["enemies"]["helicopter"], 0);
    EXPECT_TRUE(last["coinList"].empty());
}

TEST_F(ChaseStories, KillsInFeverScoreTheComboAndFinishTheDestroyMission) {
    const int cops = [&] {
        Play(kCollectBonus, 1, "", 30);
        return std::stoi(PrefValue("challenge?tag=max"));
    }();
    auto snaps = Play(std::string(kInvincible) + StartAt(2.5, "CarVsCops") + R"({"at": 77.0, "key": "Escape"})" + "\n", 80,
                      "", 1);
    auto run = InRun(snaps);
    int comboKills = 0;
    for (std::size_t i = 1; i < run.size(); ++i) {
        const json &now = *run[i], &before = *run[i - 1];
        const int combo = now["player"]["combo"], was = before["player"]["combo"];
        if (combo != was + 1 || !now["player"]["inFever"].get<bool>()) continue;
        // One police car (x10) destroyed in fever: the combo, and combo x multiplier points
        // (plus the second's time point, when it falls in the same frame).
        const int gained = now["score"].get<int>() - before["score"].get<int>();
        if (gained != combo * 10 && gained != combo * 10 + 1) continue;
        EXPECT_EQ(now["texts"]["ComboTxt"], "X" + std::to_string(combo));
        ++comboKills;
    }
    EXPECT_GE(comboKills, 3);
    EXPECT_GE(cops, 10);
    EXPECT_EQ(PrefValue("MissionNumber"), "2") << "destroyed " << cops << " cops: the mission is done";
}

TEST_F(ChaseStories, TheCoinMissionIsCompletedByPlaying) {
    // The first two CarVsCops missions skipped by video: the third is a coin mission.
    const std::string skipTwo = std::string(kCollectBonus) + kInvincible + R"({"at": 3.0, "tap": "CarVsCopsBtn"}
{"at": 3.5, "tap": "SkipMissionBtn"}
{"at": 6.5, "key": "Escape"}
{"at": 7.0, "tap": "CarVsCopsBtn"}
{"at": 7.5, "tap": "SkipMissionBtn"}
{"at": 10.5, "key": "Escape"}
{"at": 11.0, "tap": "CarVsCopsBtn"}
)";
    Play(skipTwo, 12, "", 60);
    ASSERT_EQ(PrefValue("MissionNumber"), "3");
    ASSERT_EQ(PrefValue("challenge?tag=mission").rfind("GET ", 0), 0u) << PrefValue("challenge?tag=mission");
    const int target = std::stoi(PrefValue("challenge?tag=max"));
    const int coins = std::stoi(PrefValue("CoinsNum"));

    // An invincible run on the autopilot, which makes for the coins, then back to the start
    // screen, where the completed mission pays its 30 coins.
    Play(std::string(kInvincible) + StartAt(2.5, "CarVsCops") + R"({"at": 150.0, "key": "Escape"})" + "\n", 155,
         "--autopilot", 60);
    EXPECT_EQ(PrefValue("MissionNumber"), "4") << "collected " << target << " coins: the mission is done";
    EXPECT_GE(std::stoi(PrefValue("CoinsNum")), coins + target + 30);
}

TEST_F(ChaseStories, TheComboMissionIsCompletedByPlaying) {
    // Four CarVsCops missions skipped by video: the fifth activates combos.
    std::string script = std::string(kCollectBonus) + kInvincible;
    double t = 3.0;
    auto at = [&](double dt, const std::string& action) {
        t += dt;
        script += R"({"at": )" + std::to_string(t) + ", " + action + "}\n";
    };
    for (int i = 0; i < 4; ++i) {
        at(0.5, R"("tap": "CarVsCopsBtn")");
        at(0.5, R"("tap": "SkipMissionBtn")");
        at(3.0, R"("key": "Escape")");
    }
    at(0.5, R"("tap": "CarVsCopsBtn")");
    Play(script, t + 1, "", 60);
    ASSERT_EQ(PrefValue("MissionNumber"), "5");
    ASSERT_EQ(PrefValue("challenge?tag=mission").rfind("ACTIVATE ", 0), 0u) << PrefValue("challenge?tag=mission");
    const int target = std::stoi(PrefValue("challenge?tag=max"));

    // Runs in which the invincible car drives on and the police cars crowd it until the fever
    // gauge fills: one combo activation a run. Back to the start screen after each.
    script = std::string(kInvincible) + R"({"at": 2.5, "tap": "CarVsCopsBtn"}
)";
    t = 2.5;
    for (int run = 0; run < target + 1; ++run) {
        at(0.5, R"("tap": "StartBtn")");
        at(25.0, R"("key": "Escape")");
    }
    auto snaps = Play(script, t + 2, "", 30);
    int starts = 0;
    for (std::size_t i = 1; i < snaps.size(); ++i)
        starts += snaps[i]["player"]["inFever"].get<bool>() && !snaps[i - 1]["player"]["inFever"].get<bool>();
    EXPECT_GE(starts, target);
    // The combo mission done (and perhaps the next, a one-run police car count, on the way).
    EXPECT_GE(std::stoi(PrefValue("MissionNumber")), 6) << target << " combos activated: the mission is done";
}

}  // namespace
