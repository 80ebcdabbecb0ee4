// What the snapshots say about a run must hold: a recording replays the run exactly, and the
// car's heading is the way it drives.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ProgramRunner.h"

namespace {

using nlohmann::json;

// The leading space lets this follow a file path directly. Both runs of the replay test pass these
// same options, so they share one seed and one `--now` value.
constexpr const char* kCommon = " --headless --seed 11 --now 2026-12-23T10:00:00 --dump-every 1 --video complete";
// A press held from 0.5 s to 0.55 s. It ends in a newline so that more script lines can be
// appended, and their `at` times must not be below 0.55, because the parser rejects time that goes
// backwards.
constexpr const char* kCollectBonus = R"({"at": 0.5, "down": [60, 1250]}
{"at": 0.55, "up": true}
)";

class RunTruth : public ProgramRun {};

// Each case runs the program twice: first with the script and the autopilot while recording to
// r.jsonl, then with that recording as its only script. The two dumps must match snapshot by
// snapshot.
TEST_F(RunTruth, ARecordingReplaysTheRunFrameForFrameInBothModesAndThroughARevive) {
    struct Case {
        const char* name;
        std::string script;
        double seconds;
    };
    std::string revive = std::string(kCollectBonus) + R"({"at": 1.0, "tap": "LoopDriveBtn"}
{"at": 1.5, "tap": "StartBtn"}
{"at": 21.0, "down": [375, 900]}
{"at": 24.9, "up": true}
)";
    // Adds six taps, at 25.0, 25.5 and so on to 27.5. A tap on a control that is not shown is
    // skipped with a warning, so the attempts that find no button do no harm.
    for (double t = 25.0; t < 28.0; t += 0.5) revive += R"({"at": )" + std::to_string(t) + R"(, "tap": "ReviveVideoBtn"})" + "\n";
    const Case cases[] = {
        {"CarVsCops, steered by hand and the autopilot, paused and resumed",
         std::string(kCollectBonus) + R"({"at": 0.6, "tap": "SettingBtn"}
{"at": 0.7, "tap": "DevToolsBtn"}
{"at": 0.8, "tap": "SettingCloseBtn"}
{"at": 1.0, "tap": "CarVsCopsBtn"}
{"at": 1.5, "tap": "StartBtn"}
{"frame": 200, "down": [300, 400]}
{"frame": 230, "move": [500, 420]}
{"frame": 231, "move": [100, 380]}
{"frame": 300, "up": true}
{"frame": 301, "down": [200, 200]}
{"frame": 301, "up": true}
{"at": 6, "key": "P"}
{"at": 6.5, "key": "P"}
{"at": 7, "tap": "PauseBtn"}
{"at": 7.5, "key": "Escape"}
{"at": 8, "tap": "CarVsCopsBtn"}
{"at": 8.5, "tap": "StartBtn"}
)",
         12},
        {"LoopDrive to a revive and on", revive, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the same database names, so preferences saved by the first would
        // otherwise carry over into the second. Removing a file that does not exist is not an
        // error here.
        for (const char* f : {"a.db", "b.db", "b.db-wal", "a.db-wal"}) std::filesystem::remove(P(f));
        Write(P("s.jsonl"), c.script);
        Outcome a = Run("--autopilot --seconds " + std::to_string(c.seconds) + " --script " + P("s.jsonl") + " --record " +
                        P("r.jsonl") + " --dump " + P("a.jsonl") + " --prefs " + P("a.db") + kCommon);
        ASSERT_EQ(a.code, 0) << a.err;
        // No `--autopilot` or `--seconds` this time: the steering and the end of the run have to
        // come from the recording.
        Outcome b = Run("--script " + P("r.jsonl") + " --dump " + P("b.jsonl") + " --prefs " + P("b.db") + kCommon);
        ASSERT_EQ(b.code, 0) << b.err;
        const std::vector<json> first = Lines(P("a.jsonl")), replay = Lines(P("b.jsonl"));
        // Equal sizes also keep `replay[i]` in range below.
        ASSERT_EQ(first.size(), replay.size());
        for (std::size_t i = 0; i < first.size(); ++i)
            ASSERT_EQ(first[i], replay[i]) << "the replay drifts at frame " << first[i]["frame"];
        // Two runs that never left the menu would match as well, so the panels and modes seen show
        // that the game was really played.
        std::set<std::string> panels;
        for (const json& s : first) panels.insert(s["topPanel"].get<std::string>() + "/" + s["gameMode"].get<std::string>());
        EXPECT_TRUE(panels.count("InGame/CarVsCops") || panels.count("InGame/LoopDrive")) << "a run was played";
        // The length identifies the case here and below, so a change to a case's seconds must be
        // made in its check too.
        if (c.seconds == 12) {
            const bool paused = std::any_of(first.begin(), first.end(), [](const json& s) { return s["timeScale"] == 0; });
            EXPECT_TRUE(paused) << "the run was paused on the way";
        }
        if (c.seconds == 30) {
            EXPECT_TRUE(panels.count("Revive/LoopDrive")) << "the run reached the revive offer";
            EXPECT_EQ(first.back()["gameState"], "Playing") << "and went on after the video";
        }
    }
}

// Left-handed world, y up: a heading of 0 faces +z and 90 faces +x.
double TravelHeading(const json& from, const json& to) {
    const double dx = to["player"]["pos"][0].get<double>() - from["player"]["pos"][0].get<double>();
    const double dz = to["player"]["pos"][2].get<double>() - from["player"]["pos"][2].get<double>();
    // Too short a step gives no reliable direction; the caller skips NAN.
    if (std::hypot(dx, dz) < 0.02) return NAN;
    // With x as the first argument the angle is measured from +z towards +x. Adding 360 before
    // fmod removes negatives: dx = -1, dz = 0 gives -90, then 270.
    return std::fmod(std::atan2(dx, dz) * 180.0 / M_PI + 360.0, 360.0);
}

TEST_F(RunTruth, TheHeadingIsTheDirectionTheCarTravelsRoundTheLoop) {
    Write(P("s.jsonl"), std::string(kCollectBonus) + R"({"at": 1.0, "tap": "LoopDriveBtn"}
{"at": 1.5, "tap": "StartBtn"}
)");
    Outcome r = Run("--autopilot --seconds 12 --script " + P("s.jsonl") + " --dump " + P("d.jsonl") + " --prefs " + P("p.db") +
                    kCommon);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<json> snaps = Lines(P("d.jsonl"));
    std::set<int> quadrants;
    int compared = 0;
    for (std::size_t i = 1; i < snaps.size(); ++i) {
        // Both snapshots must be in the game, so that no pair spans a change of panel.
        if (snaps[i]["topPanel"] != "InGame" || snaps[i - 1]["topPanel"] != "InGame") continue;
        const double travel = TravelHeading(snaps[i - 1], snaps[i]);
        if (std::isnan(travel)) continue;
        const double heading = snaps[i]["player"]["heading"].get<double>();
        ASSERT_GE(heading, 0.0);
        ASSERT_LT(heading, 360.0);
        // The car turns a little within a frame: the path between two frames lies within a few degrees.
        const double off = std::fabs(std::remainder(heading - travel, 360.0));
        // The remainder folds the difference into -180 to 180, so a heading of 359 against a
        // travel of 1 is off by 2, not 358.
        EXPECT_LT(off, 3.0) << "frame " << snaps[i]["frame"] << ": heading " << heading << ", travelling " << travel;
        // Truncation gives 0 to 3 for headings below 360: 95 falls in quadrant 1.
        quadrants.insert(static_cast<int>(heading / 90.0));
        ++compared;
    }
    // Skipped pairs prove nothing, so enough of them must really have been compared.
    EXPECT_GT(compared, 300);
    EXPECT_EQ(quadrants.size(), 4u) << "a whole circle of headings";
}

}  // namespace
