// Pausing, the developer keys and the rating prompt, played headless through the program: the
// snapshots, the host log and the preference database show what happened.
#include <map>

#include "ProgramRunner.h"

namespace {

using nlohmann::json;

// Each script piece, like each line from At(), ends in a newline, so pieces can be joined with +
// and still hold one JSON object per line.
constexpr const char* kCollectBonus = R"({"at": 0.5, "down": [60, 1250]}
{"at": 0.55, "up": true}
)";
// Its taps come after the last developer-section tap at 0.8 s, so bonus, developer keys and chase
// joined in that order keep their times ascending.
constexpr const char* kStartChase = R"({"at": 1.0, "tap": "CarVsCopsBtn"}
{"at": 1.5, "tap": "StartBtn"}
)";
// The settings' developer section opened and closed again: the developer keys act from then on.
constexpr const char* kDevKeys = R"({"at": 0.6, "tap": "SettingBtn"}
{"at": 0.7, "tap": "DevToolsBtn"}
{"at": 0.8, "tap": "SettingCloseBtn"}
)";

// The action is pasted in as raw JSON, so callers pass the quoted key and value: At(3.0, ...) with
// a tap on PauseBtn gives {"at": 3.000000, "tap": "PauseBtn"}.
std::string At(double at, const std::string& action) {
    return R"({"at": )" + std::to_string(at) + ", " + action + "}\n";
}

class PauseStories : public ProgramRun {
protected:
    // Runs the program once and returns its snapshots. The preference database is left in place,
    // so a second Play in the same test is a later start on the same saved progress. The fixed
    // --now gives each start the same date and time, whatever day the tests run.
    std::vector<json> Play(const std::string& script, double seconds, int dumpEvery = 1) {
        Write(P("script.jsonl"), script);
        // Old outputs go first, so a run that writes nothing cannot pass on the snapshots or host
        // calls of the run before it.
        std::filesystem::remove(P("dump.jsonl"));
        std::filesystem::remove(P("host.jsonl"));
        Outcome r = Run("--headless --seconds " + std::to_string(seconds) + " --prefs " + P("prefs.db") + " --script " +
                        P("script.jsonl") + " --dump " + P("dump.jsonl") + " --dump-every " +
                        std::to_string(dumpEvery) + " --host-log " + P("host.jsonl") + " --now 2026-03-10T10:00:00");
        // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a
        // value. If the run left no snapshots, Lines throws and ends the test.
        EXPECT_EQ(r.code, 0) << r.err;
        return Lines(P("dump.jsonl"));
    }

    // A store as an earlier start left it (the game seeds the rest).
    void SeedPrefs(const std::map<std::string, int>& values) {
        // The database must not exist yet: CREATE TABLE fails on a second seeding, so a test that
        // seeds in a loop has to delete the file between passes.
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(P("prefs.db").c_str(), &h), SQLITE_OK);
        std::string sql =
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN ('int','text')), "
            "value NOT NULL);";
        // Keys go into the SQL unescaped and must not hold a single quote.
        for (const auto& [key, value] : values)
            sql += "INSERT INTO prefs VALUES ('" + key + "', 'int', " + std::to_string(value) + ");";
        // An EXPECT lets the function go on to close the handle even when the SQL fails, so the
        // program does not meet a database still open here.
        EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }

    // Filters the last run's host log by method name, keeping the order of the calls. Lines throws
    // on an empty file, so an empty result means that calls were logged but none with this name.
    std::vector<json> HostCalls(const std::string& method) const {
        std::vector<json> out;
        for (const json& line : Lines(P("host.jsonl")))
            if (line["method"] == method) out.push_back(line);
        return out;
    }

    // Finds the first snapshot at or after t, with a small tolerance for rounding in the summed
    // frame times. A time past the end quietly gives the last snapshot. The result refers into
    // snaps, which must not be empty, and is invalid once snaps is assigned again.
    static const json& AtRealTime(const std::vector<json>& snaps, double t) {
        for (const json& s : snaps)
            if (s["realtime"].get<double>() + 1e-6 >= t) return s;
        return snaps.back();
    }
    // A panel missing from the snapshot counts as hidden, so a misspelled name would satisfy an
    // EXPECT_FALSE.
    static bool Shown(const json& s, const char* panel) { return s["panels"].value(panel, false); }
    static double Z(const json& s) { return s["player"]["pos"][2].get<double>(); }
};

TEST_F(PauseStories, ThePauseButtonStopsTheClockAndThePhysicsUntilContinue) {
    auto snaps = Play(std::string(kCollectBonus) + kStartChase + At(3.0, R"("tap": "PauseBtn")") +
                          At(5.0, R"("tap": "PauseContinueBtn")"),
                      6);
    // The four moments lie on both sides of the taps at 3.0 and 5.0 s; the two paused ones are 1.7
    // s apart, long enough for a clock that still ran to show it.
    const json& before = AtRealTime(snaps, 2.9);
    const json& paused = AtRealTime(snaps, 3.2);
    const json& stillPaused = AtRealTime(snaps, 4.9);
    const json& resumed = AtRealTime(snaps, 5.9);
    EXPECT_EQ(before["timeScale"], 1.0);
    EXPECT_FALSE(Shown(before, "PausePnl"));

    EXPECT_TRUE(Shown(paused, "PausePnl"));
    EXPECT_EQ(paused["gameState"], "Pause");
    EXPECT_EQ(paused["topPanel"], "InGame");
    EXPECT_EQ(paused["timeScale"], 0.0);
    for (const char* clock : {"time", "inGameTime", "score"}) EXPECT_EQ(stillPaused[clock], paused[clock]) << clock;
    EXPECT_EQ(stillPaused["player"]["pos"], paused["player"]["pos"]);
    // Two empty lists would compare equal and prove nothing about the physics, so there must be
    // enemies first.
    ASSERT_FALSE(paused["enemyList"].empty());
    EXPECT_EQ(stillPaused["enemyList"], paused["enemyList"]) << "no physics step while paused";

    EXPECT_FALSE(Shown(resumed, "PausePnl"));
    EXPECT_EQ(resumed["timeScale"], 1.0);
    EXPECT_EQ(resumed["gameState"], "Playing");
    // The tap at 5.0 s clicks on its release a frame later.
    EXPECT_NEAR(resumed["inGameTime"].get<double>() - stillPaused["inGameTime"].get<double>(), 0.9 - 1.0 / 60, 0.02);
    EXPECT_GT(Z(resumed), Z(stillPaused) + 3) << "the car drives on";
    // The limit of --seconds counts real time: the two frozen seconds are part of the six.
    EXPECT_NEAR(snaps.back()["realtime"].get<double>(), 6.0, 1e-3);
}

TEST_F(PauseStories, APausedRunStillEndsAtItsSecondsAndThePKeyPausesAndResumes) {
    // P pauses, P resumes, P pauses again; the run ends paused, at its real-time limit.
    auto snaps = Play(std::string(kCollectBonus) + kDevKeys + kStartChase + At(3.0, R"("key": "P")") +
                          At(4.0, R"("key": "P")") + At(5.0, R"("key": "P")"),
                      7, 6);
    const json& paused = AtRealTime(snaps, 3.2);
    EXPECT_EQ(paused["timeScale"], 0.0);
    EXPECT_FALSE(Shown(paused, "PausePnl")) << "the developer key has no dialog";
    EXPECT_EQ(AtRealTime(snaps, 3.9)["inGameTime"], paused["inGameTime"]);
    EXPECT_EQ(AtRealTime(snaps, 3.9)["enemyList"], paused["enemyList"]);
    const json& running = AtRealTime(snaps, 4.9);
    EXPECT_EQ(running["timeScale"], 1.0);
    // Play runs from 4.0 to 4.9 s between these snapshots, about 0.9 s, so 0.8 leaves room for a
    // few frames.
    EXPECT_GT(running["inGameTime"].get<double>(), paused["inGameTime"].get<double>() + 0.8);
    const json& last = snaps.back();
    EXPECT_EQ(last["timeScale"], 0.0);
    // The third P at 5.0 s froze the clock again, so the remaining two seconds add nothing.
    EXPECT_EQ(last["inGameTime"], AtRealTime(snaps, 5.1)["inGameTime"]);
    EXPECT_NEAR(last["realtime"].get<double>(), 7.0, 1e-3);
    // 7 s at 60 frames a second is 420 frames, which is also a multiple of the dump interval of 6.
    EXPECT_EQ(last["frame"], 420);
}

TEST_F(PauseStories, MenuAndTheBackKeyLeaveAPausedRunForTheStartScreenWithTheClockRunning) {
    for (const char* leave : {R"("tap": "PauseMenuBtn")", R"("key": "Escape")"}) {
        auto snaps = Play(std::string(kCollectBonus) + kStartChase + At(4.0, R"("tap": "PauseBtn")") + At(5.0, leave), 6, 6);
        // The run must really be paused, with enemies on the road, before the way out is tried.
        // Otherwise the running clock and empty lists checked below could come from a pause that
        // never happened.
        ASSERT_EQ(AtRealTime(snaps, 4.5)["timeScale"], 0.0) << leave;
        ASSERT_FALSE(AtRealTime(snaps, 4.5)["enemyList"].empty());
        const json& last = snaps.back();
        EXPECT_EQ(last["topPanel"], "SubModeStart") << leave;
        EXPECT_EQ(last["gameState"], "Start") << leave;
        EXPECT_EQ(last["timeScale"], 1.0) << leave;
        EXPECT_FALSE(Shown(last, "PausePnl")) << leave;
        EXPECT_TRUE(last["enemyList"].empty()) << leave;
        EXPECT_TRUE(last["coinList"].empty()) << leave;
        EXPECT_EQ(last["player"]["health"], 3) << leave;
    }
}

TEST_F(PauseStories, TheEKeyEndsARunAsAGameOver) {
    auto snaps = Play(std::string(kCollectBonus) + kDevKeys + kStartChase + At(3.0, R"("key": "E")"), 4.5, 3);
    // Snapshots come every 3 frames, 0.05 s apart, so this one falls between the key at 3.0 s and
    // the panel at about 3.5 s.
    const json& over = AtRealTime(snaps, 3.1);
    EXPECT_EQ(over["gameState"], "GameOver");
    EXPECT_EQ(over["topPanel"], "InGame") << "the game-over panel follows after half a second";
    EXPECT_EQ(snaps.back()["topPanel"], "GameOver");
    EXPECT_TRUE(Shown(snaps.back(), "GameOverPnl"));
}

// A player's keys: without the developer section opened, E, P, T and B change nothing.
TEST_F(PauseStories, WithoutTheDeveloperSectionTheDeveloperKeysDoNothing) {
    auto snaps = Play(std::string(kCollectBonus) + kStartChase + At(3.0, R"("key": "E")") + At(3.2, R"("key": "P")") +
                          At(3.4, R"("key": "T")") + At(3.6, R"("key": "B")"),
                      4.5, 3);
    // Each snapshot is checked, not just the last, because a pause or game over that came and went
    // would be gone by the end.
    for (const json& s : snaps) {
        EXPECT_EQ(s["timeScale"], 1.0) << "frame " << s["frame"];
        EXPECT_NE(s["gameState"], "GameOver") << "frame " << s["frame"];
    }
    EXPECT_EQ(snaps.back()["topPanel"], "InGame");
    // The run starts at about 1.5 s and ends at 4.5 s, so close to 3 s of play must have counted.
    // Even a short freeze would bring it below 2.8.
    EXPECT_GT(snaps.back()["inGameTime"].get<double>(), 2.8);
}

// P, then E: the frozen run ends as any game over does, with the clock running again.
TEST_F(PauseStories, EOnARunFrozenByPEndsItIntoAGameOverPanelThatWorks) {
    auto snaps = Play(std::string(kCollectBonus) + kDevKeys + kStartChase + At(3.0, R"("key": "P")") +
                          At(3.5, R"("key": "E")") + At(4.5, R"("tap": "GameOverBackBtn")"),
                      5.5, 3);
    EXPECT_EQ(AtRealTime(snaps, 3.3)["timeScale"], 0.0);
    // This is 0.9 s after the E key, past the half second the panel takes to open, and just before
    // the tap on its back button at 4.5 s.
    const json& over = AtRealTime(snaps, 4.4);
    EXPECT_EQ(over["timeScale"], 1.0);
    EXPECT_EQ(over["topPanel"], "GameOver");
    EXPECT_TRUE(Shown(over, "GameOverPnl"));
    EXPECT_EQ(snaps.back()["topPanel"], "SubModeStart") << "the game-over panel's buttons work";
    EXPECT_EQ(snaps.back()["timeScale"], 1.0);
}

TEST_F(PauseStories, TheFirstRatingPromptOpensHalfASecondAfterAModeChoiceAndRatingEndsPrompting) {
    // Two minutes played, one mission done (both numbers start at 1), one run started.
    SeedPrefs({{"Time_Count", 130}, {"MissionNumber", 2}, {"MissionNumber_2", 1}, {"kaiju", 1}});
    // A snapshot on each frame, the default, is needed here because the delay is counted in
    // frames.
    auto snaps = Play(std::string(kCollectBonus) + At(1.0, R"("tap": "CarVsCopsBtn")") + At(2.5, R"("tap": "RateBtn")"),
                      3);
    int tapFrame = -1, shownFrame = -1;
    for (const json& s : snaps) {
        // The start screen shows a frame after the tap goes down, since the click comes on
        // release, so one is taken off. Only the first match is kept. A tap on frame 60 would show
        // the screen at 61 and the prompt near 90.
        if (tapFrame < 0 && s["topPanel"] == "SubModeStart") tapFrame = s["frame"].get<int>() - 1;
        if (shownFrame < 0 && Shown(s, "RatePnl")) shownFrame = s["frame"];
    }
    ASSERT_GT(tapFrame, 0);
    ASSERT_GT(shownFrame, 0) << "the prompt opens";
    EXPECT_NEAR(shownFrame - tapFrame, 30, 1) << "half a second after the mode button";
    EXPECT_EQ(PrefValue("Rate_Count"), "1");
    EXPECT_EQ(PrefValue("Day_T"), "0");
    EXPECT_EQ(PrefValue("Month_T"), "0");
    auto rates = HostCalls("rateApp");
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_EQ(rates[0]["args"], json::array());
    EXPECT_FALSE(Shown(snaps.back(), "RatePnl"));
    EXPECT_EQ(PrefValue("HasRated"), "1");
    bool reported = false;
    // Both texts must be in the same message, and the search matches compact JSON only: a space
    // after the colon would make it miss.
    for (const json& m : HostCalls("postMessage_QEV"))
        reported |= m["args"][1].get<std::string>().find("game_rate") != std::string::npos &&
                    m["args"][1].get<std::string>().find("\"RateNo\":\"1\"") != std::string::npos;
    EXPECT_TRUE(reported) << "the rate button is reported with the prompt's number";

    // Rated: a later start with every condition of the second prompt met shows nothing, and the
    // play-time counter has stopped.
    const std::string counted = PrefValue("Time_Count");
    // The same database is used again, which is what carries HasRated over to this start.
    snaps = Play(At(1.0, R"("tap": "LoopDriveBtn")"), 3);
    for (const json& s : snaps) EXPECT_FALSE(Shown(s, "RatePnl")) << "frame " << s["frame"];
    EXPECT_EQ(PrefValue("Rate_Count"), "1");
    EXPECT_EQ(PrefValue("Time_Count"), counted);
}

// The back key over the rating prompt closes the prompt and leaves the start screen under it.
TEST_F(PauseStories, TheBackKeyClosesTheRatingPromptAlone) {
    SeedPrefs({{"Time_Count", 130}, {"MissionNumber", 2}, {"MissionNumber_2", 1}, {"kaiju", 1}});
    auto snaps = Play(std::string(kCollectBonus) + At(1.0, R"("tap": "CarVsCopsBtn")") + At(2.5, R"("key": "Escape")"), 3);
    // Without an open prompt the back key would have nothing to close, and the checks below would
    // not tell the two cases apart.
    ASSERT_TRUE(Shown(AtRealTime(snaps, 2.4), "RatePnl")) << "the prompt opens";
    const json& last = snaps.back();
    EXPECT_FALSE(Shown(last, "RatePnl"));
    EXPECT_EQ(last["topPanel"], "SubModeStart");
    EXPECT_TRUE(Shown(last, "SubModeStartPnl"));
    // Closing the prompt must not count as rating: the host is not asked to open the rating page.
    EXPECT_TRUE(HostCalls("rateApp").empty());
}

// A run started in the half second before the prompt opens is paused under it and goes on when
// it closes, whichever way it closes; the back key closes the prompt and leaves the run alone.
TEST_F(PauseStories, ARunStartedBeforeTheRatingPromptOpensWaitsUnderItAndGoesOnWhenItCloses) {
    for (const char* close : {R"("tap": "RateCloseBtn")", R"("key": "Escape")", R"("tap": "RateBtn")"}) {
        SeedPrefs({{"Time_Count", 130}, {"MissionNumber", 2}, {"MissionNumber_2", 1}, {"kaiju", 1}});
        // The mode tap at 1.0 s brings the prompt at about 1.5 s, and the start tap at 1.2 s falls
        // in between. The snapshot at 1.4 s sees the run moving, the one at 1.7 s sees it held.
        auto snaps = Play(std::string(kCollectBonus) + At(1.0, R"("tap": "CarVsCopsBtn")") +
                              At(1.2, R"("tap": "StartBtn")") + At(3.0, close),
                          4.5, 3);
        ASSERT_EQ(AtRealTime(snaps, 1.4)["topPanel"], "InGame") << close;
        ASSERT_EQ(AtRealTime(snaps, 1.4)["timeScale"], 1.0) << close;
        const json& under = AtRealTime(snaps, 1.7);
        ASSERT_TRUE(Shown(under, "RatePnl")) << close;
        EXPECT_EQ(under["gameState"], "Pause") << close;
        EXPECT_EQ(under["timeScale"], 0.0) << close;
        const json& later = AtRealTime(snaps, 2.9);
        EXPECT_EQ(later["inGameTime"], under["inGameTime"]) << close;
        EXPECT_EQ(later["player"]["pos"], under["player"]["pos"]) << close;
        EXPECT_EQ(later["enemyList"], under["enemyList"]) << close;

        const json& last = snaps.back();
        EXPECT_FALSE(Shown(last, "RatePnl")) << close;
        EXPECT_EQ(last["topPanel"], "InGame") << close;
        EXPECT_EQ(last["gameState"], "Playing") << close;
        EXPECT_EQ(last["timeScale"], 1.0) << close;
        // The prompt closes at 3.0 s and the run ends at 4.5 s, so about 1.5 s of play is expected
        // and 1.2 leaves a margin.
        EXPECT_GT(last["inGameTime"].get<double>(), later["inGameTime"].get<double>() + 1.2) << close;
        // The next pass seeds a new database, and the last one's answer to the prompt must not
        // carry over. The write-ahead log and its index go too, because SQLite would find them
        // beside the new file of the same name.
        std::filesystem::remove(P("prefs.db"));
        std::filesystem::remove(P("prefs.db-wal"));
        std::filesystem::remove(P("prefs.db-shm"));
    }
}

TEST_F(PauseStories, PlayTimeSurvivesAnOrderlyQuitAndStandsStillWhilePaused) {
    SeedPrefs({{"Time_Count", 200}});
    Play(kCollectBonus, 3.5);
    // Only whole seconds are stored: 3.5 s of running adds 3 to the seeded 200.
    EXPECT_EQ(PrefValue("Time_Count"), "203");
    // Frozen by the P key from 1.5 s on: the counter holds.
    Play(std::string(kDevKeys) + At(1.5, R"("key": "P")"), 3.5);
    // The second start runs for 1.5 s before the freeze and adds 1, giving 204. Had the frozen two
    // seconds counted, the result would be higher.
    EXPECT_EQ(PrefValue("Time_Count"), "204");
}

}  // namespace
