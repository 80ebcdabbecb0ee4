/*
 * Kills runs of the game at random moments and checks that its stored prefs survive. Prepare makes
 * a work folder, writes the input scripts and times one full run of each; Run then does the trials
 * in turn on the same prefs.db, each starting from what the last one left. A trial copies the
 * database, kills the run, finds the last frame in its dump and replays that many frames from the
 * copy to learn what the file should hold. Last, it restarts the game on the file. Prepare must
 * succeed before Run, since trials pick from its scenarios.
 */
#include "KillHarness.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "Child.h"

namespace killharness {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Keys the game writes when it quits: an orderly reference run has them, a killed run cannot.
const std::set<std::string> kWrittenOnQuit = {"Time_Count"};

// A release anywhere collects the daily bonus of the day's first start.
constexpr const char* kCollectBonus = R"({"at": 0.5, "down": [60, 1250]}
{"at": 0.55, "up": true}
)";

// Gives an empty string when the file cannot be opened, so callers need no check of their own.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The last line that was written whole (a kill may cut the one after it).
std::string LastCompleteLine(const std::string& path) {
    std::string text = ReadAll(path);
    // With lines a and b whole and c cut short, the text is trimmed to end after b, and b is
    // returned. Without any newline no line was finished, and the result is empty.
    const std::size_t end = text.rfind('\n');
    if (end == std::string::npos) return {};
    text.resize(end);
    const std::size_t start = text.rfind('\n');
    return start == std::string::npos ? text : text.substr(start + 1);
}

// The line of frame `frame` in a dump written every frame.
std::string LineOfFrame(const std::string& path, int frame) {
    std::ifstream in(path);
    std::string line;
    // Frames count from 1, so frame 3 is the third line. This holds only while Args passes
    // --dump-every 1.
    for (int n = 1; std::getline(in, line); ++n)
        if (n == frame) return line;
    return {};
}

// The database and its log as they are; a stale index is rebuilt by the next opener.
bool CopyDatabase(const std::string& from, const std::string& to) {
    std::error_code ec;
    // The old target goes first, log included: a -wal left from an earlier copy would otherwise
    // lie beside a database it does not belong to.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(to + suffix, ec);
    for (const char* suffix : {"", "-wal"}) {
        // A part that does not exist is skipped and the copy still succeeds, as a database need
        // not have a log.
        if (!fs::exists(from + suffix)) continue;
        fs::copy_file(from + suffix, to + suffix, ec);
        if (ec) return false;
    }
    return true;
}

// Local noon of successive days from 2030-01-01, as `--now` takes it.
std::string Day(int index) {
    using namespace std::chrono;
    // The index is added as days before the date is split up, so months carry over: index 0 is
    // 2030-01-01 and index 31 is 2030-02-01.
    const year_month_day d{sys_days{year{2030} / January / 1} + days{index}};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT12:00:00", static_cast<int>(d.year()),
                  static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
    return text;
}

// Goes through the keys of both sides, so a row found on one side only shows up as (absent) on the
// other. An empty result means equal; a changed row reads like "CoinsNum: 5 instead of 6;".
std::string Differences(const StoredPrefs& got, const StoredPrefs& want) {
    std::string out;
    std::set<std::string> keys;
    for (const auto& [k, v] : got.rows) keys.insert(k);
    for (const auto& [k, v] : want.rows) keys.insert(k);
    for (const std::string& k : keys) {
        if (kWrittenOnQuit.count(k)) continue;
        auto g = got.rows.find(k);
        auto w = want.rows.find(k);
        const std::string gv = g == got.rows.end() ? "(absent)" : g->second;
        const std::string wv = w == want.rows.end() ? "(absent)" : w->second;
        if (gv != wv) out += " " + k + ": " + gv + " instead of " + wv + ";";
    }
    return out;
}

}  // namespace

// The seed is read from options_ after the move, so options_ has to be initialised before random_.
// An equal seed repeats the draws, but the delays they are scaled to also depend on the times
// measured in Prepare.
KillHarness::KillHarness(Options options) : options_(std::move(options)), random_(options_.seed) {}

KillHarness::~KillHarness() {
    std::error_code ec;
    // An empty dir_ means that no folder was made, so there is nothing to remove.
    if (!dir_.empty() && !keepDir_) fs::remove_all(dir_, ec);
}

bool KillHarness::Prepare(std::string& error) {
    std::string pattern = (fs::temp_directory_path() / "pursuit-killharness-XXXXXX").string();
    // mkdtemp replaces the X letters in place, so pattern must be writable and holds the real
    // folder name afterwards.
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a work folder";
        return false;
    }
    dir_ = pattern;
    keepDir_ = options_.keep;
    struct Script {
        const char* name;
        std::string body;
        // Length handed to the game as --seconds; how long the run really takes is measured below.
        double seconds;
        bool autopilot;
    };
    // Progress of every kind: the daily bonus (coins, streak, last log-in), settings toggles and
    // the steering style, best scores of both modes, mission progress, runs counted.
    const Script scripts[] = {
        {"settings",
         std::string(kCollectBonus) + R"({"at": 1.0, "tap": "TwoHandBtn"}
{"at": 1.5, "tap": "SettingBtn"}
{"at": 2.0, "tap": "SoundBtn"}
{"at": 2.5, "tap": "MusicBtn"}
{"at": 3.0, "tap": "SettingCloseBtn"}
{"at": 3.5, "tap": "OneHandBtn"}
)",
         4, false},
        {"chase", std::string(kCollectBonus) + R"({"at": 1.0, "tap": "CarVsCopsBtn"}
{"at": 1.5, "tap": "StartBtn"}
)",
         20, true},
        {"loop", std::string(kCollectBonus) + R"({"at": 1.0, "tap": "LoopDriveBtn"}
{"at": 1.5, "tap": "StartBtn"}
)",
         20, true},
        {"loop-crash", std::string(kCollectBonus) + R"({"at": 1.0, "tap": "LoopDriveBtn"}
{"at": 1.5, "tap": "StartBtn"}
{"at": 11.0, "key": "Escape"}
)",
         12, false},
    };
    for (const Script& s : scripts) {
        Scenario sc{s.name, P(std::string(s.name) + ".jsonl"), s.seconds, s.autopilot};
        std::ofstream(sc.script) << s.body;
        // Timed on a fresh database, as each trial's kill moment is drawn from it.
        const std::string db = P("calibrate.db");
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(db + suffix);
        const std::string dump = P("calibrate.jsonl");
        // A dump left from the scenario before would count as a first snapshot at once.
        fs::remove(dump);
        const Clock::time_point start = Clock::now();
        // Zero frames means no frame limit, so the script runs for its full length.
        Child run(options_.pursuit, Args(sc, db, dump, 0, 0), P("calibrate.err"));
        std::error_code ec;
        while (!run.Ended()) {
            // While the dump does not exist, file_size sets ec and returns the largest value,
            // which is above 0, so ec has to be checked after it. Only the first sight of a
            // snapshot is timed.
            if (sc.firstSnapshotSeconds == 0 && fs::file_size(dump, ec) > 0 && !ec)
                sc.firstSnapshotSeconds = std::chrono::duration<double>(Clock::now() - start).count();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        const int code = run.Wait();
        sc.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        // The polling may miss the dump of a very short run. A quarter of the whole time is then
        // taken, so 2 s gives 0.5 s.
        if (sc.firstSnapshotSeconds == 0) sc.firstSnapshotSeconds = sc.wallSeconds / 4;
        if (code != 0) {
            error = "an uninterrupted '" + sc.name + "' run failed with exit code " + std::to_string(code) + ": " +
                    ReadAll(P("calibrate.err"));
            keepDir_ = true;
            return false;
        }
        scenarios_.push_back(sc);
    }
    return true;
}

std::vector<std::string> KillHarness::Args(const Scenario& s, const std::string& db, const std::string& dump, int index,
                                           int frames) const {
    // Day and seed both come from the index, so a reference run with the trial's index plays the
    // same day with the same random numbers. Without that its snapshots could not be compared with
    // those of the killed run.
    std::vector<std::string> args = {"--headless", "--seconds",   std::to_string(s.seconds), "--prefs", db,
                                     "--script",   s.script,      "--dump",                  dump,      "--dump-every",
                                     "1",          "--now",       Day(index),                "--seed",  std::to_string(index + 1)};
    if (s.autopilot) args.push_back("--autopilot");
    if (frames > 0) {
        args.push_back("--frames");
        args.push_back(std::to_string(frames));
    }
    return args;
}

Figures KillHarness::Run() {
    Figures figures;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < options_.trials; ++i) {
        const Outcome o = Trial(i);
        ++figures.trials;
        // Picks one of the two counters and raises it; the flags below add 0 or 1 each, so one
        // trial can count under several headings.
        ++(o.killed ? figures.killed : figures.ranToEnd);
        figures.killedBeforeFirstSnapshot += o.beforeFirstSnapshot;
        figures.commitAheadOfSnapshot += o.commitAheadOfSnapshot;
        figures.corrupt += o.corrupt;
        figures.lost += o.lost;
        figures.restartFailed += o.restartFailed;
        figures.nondeterministic += o.nondeterministic;
        figures.errors += o.error;
    }
    figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // After a failure the work folder stays, even when the options did not ask to keep it.
    if (!figures.Passed()) keepDir_ = true;
    return figures;
}

// Finds what the database must hold after the given frame by playing the trial again from
// before.db and stopping there. The result is usable only when ok is set: a failed copy, a failed
// run or an unreadable file returns early or leaves it unset.
KillHarness::Reference KillHarness::CommittedAt(const Scenario& s, int index, int frame) const {
    Reference ref;
    if (frame == 0) {  // nothing is committed before the first frame ends
        ref.prefs = StoredPrefs::Read(P("before.db"));
        ref.ok = ref.prefs.readable;
        return ref;
    }
    // Works on a copy, so before.db stays unchanged for a second call with the next frame.
    if (!CopyDatabase(P("before.db"), P("reference.db"))) return ref;
    const int code = RunToEnd(options_.pursuit, Args(s, P("reference.db"), P("reference.jsonl"), index, frame),
                              P("reference.err"));
    if (code != 0) return ref;
    ref.prefs = StoredPrefs::Read(P("reference.db"));
    ref.lastSnapshot = LineOfFrame(P("reference.jsonl"), frame);
    ref.ok = ref.prefs.readable;
    return ref;
}

void KillHarness::Report(int index, const std::string& what) const {
    // Must pick the scenario the same way as Trial, or the message names the wrong one. With four
    // scenarios, index 5 is the second one and is printed as trial 6.
    const Scenario& s = scenarios_[static_cast<std::size_t>(index) % scenarios_.size()];
    std::fprintf(stderr, "kill-harness: trial %d (%s, %s): %s\n", index + 1, s.name.c_str(), Day(index).c_str(),
                 what.c_str());
}

KillHarness::Outcome KillHarness::Trial(int index) {
    Outcome o;
    const Scenario& s = scenarios_[static_cast<std::size_t>(index) % scenarios_.size()];
    const std::string db = P("prefs.db");
    const std::string dump = P("dump.jsonl");
    // Taken before the run touches the file, since the reference runs have to start from the same
    // state as the killed one.
    if (fs::exists(db) && !CopyDatabase(db, P("before.db"))) {
        o.error = true;
        Report(index, "the database could not be copied");
        return o;
    }
    if (!fs::exists(db)) {
        // The first trial starts from nothing; "before" is then an empty database.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(P("before.db") + suffix);
        // SQLite accepts a file of zero length as an empty database.
        std::ofstream(P("before.db"));
    }
    fs::remove(dump);

    // The kill lands anywhere from before the program has started to about when it ends; three
    // times in four while the frames run, where the commits are.
    const double firstSnapshot = s.firstSnapshotSeconds * 1e6;
    // Keeps the end at least one microsecond past the first snapshot, so the range drawn from
    // below is never reversed.
    const double end = std::max(s.wallSeconds * 1e6, firstSnapshot + 1);
    const bool duringFrames = std::uniform_int_distribution<int>(0, 3)(random_) != 0;
    // With a first snapshot at 0.2 s and an end at 1 s, the delay is drawn from 200000 to 1000000
    // us during the frames, or else from 0 to 200000 us.
    const long delayMicros = static_cast<long>(duringFrames ? std::uniform_real_distribution<double>(firstSnapshot, end)(random_)
                                                            : std::uniform_real_distribution<double>(0, firstSnapshot)(random_));
    Child run(options_.pursuit, Args(s, db, dump, index, 0), P("run.err"));
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros));
    const bool killed = run.Kill();
    // The child is already reaped, so this only reads the kept status. The code has a meaning only
    // when the run was not killed.
    const int code = run.Wait();
    o.killed = killed;
    if (!killed) {
        if (code != 0) {
            o.error = true;
            Report(index, "the run ended by itself with exit code " + std::to_string(code) + ": " + ReadAll(P("run.err")));
        }
    }

    const StoredPrefs after = StoredPrefs::Read(db);
    const std::string at = " (killed after " + std::to_string(delayMicros) + " us)";
    if (after.integrity != "ok" || !after.readable) {
        // The trial goes on after this, as the restart below is still worth checking.
        o.corrupt = true;
        Report(index, "integrity check: " + after.integrity + at);
    }

    const std::string line = LastCompleteLine(dump);
    // Stays 0 when no whole line was written, which makes the database from before the run the
    // reference.
    int frame = 0;
    long long shownCoins = 0;
    if (!line.empty()) {
        // With exceptions off, broken text gives a discarded value that is not an object. The
        // checks below test for each key before they read it.
        nlohmann::json snap = nlohmann::json::parse(line, nullptr, false);
        if (!snap.is_object() || !snap.contains("frame") || !snap["frame"].is_number_integer() ||
            !snap.contains("coins") || !snap["coins"].is_number_integer()) {
            o.error = true;
            Report(index, "a snapshot line that is not whole: " + line.substr(0, 80));
            return o;
        }
        frame = snap["frame"].get<int>();
        shownCoins = snap["coins"].get<long long>();
    }
    o.beforeFirstSnapshot = killed && frame == 0;

    if (after.readable) {
        // The frame of the last snapshot, or the next one whose commit came before its snapshot.
        Reference ref = CommittedAt(s, index, frame);
        std::string differences = ref.ok ? Differences(after, ref.prefs) : "";
        // Equal snapshots show that the replay followed the killed run. When they differ, the
        // stored rows cannot be judged against it, so no loss is reported from that comparison.
        if (ref.ok && frame > 0 && ref.lastSnapshot != line) {
            o.nondeterministic = true;
            Report(index, "the reference run's snapshot of frame " + std::to_string(frame) + " differs");
        } else if (ref.ok && !differences.empty()) {
            // A kill between commit and snapshot leaves the file one frame ahead. With the last
            // snapshot at frame 120, a file that matches frame 121 is counted as ahead and not as
            // lost.
            Reference next = CommittedAt(s, index, frame + 1);
            o.commitAheadOfSnapshot = next.ok && Differences(after, next.prefs).empty();
            if (next.ok && !o.commitAheadOfSnapshot) {
                o.lost = true;
                Report(index, "last snapshot at frame " + std::to_string(frame) + ", the file holds:" + differences + at);
            }
            // Without the second reference the difference cannot be explained either way, so the
            // trial is counted as an error below.
            if (!next.ok) ref.ok = false;
        }
        if (!ref.ok) {
            o.error = true;
            Report(index, "the reference run of " + std::to_string(frame) + " frames failed: " + ReadAll(P("reference.err")));
        }
        // Needs no reference run: coins that were shown must already be stored. A snapshot of 12
        // coins with 11 in the file is a loss.
        if (after.Number("CoinsNum") < shownCoins) {
            o.lost = true;
            Report(index, "the snapshot showed " + std::to_string(shownCoins) + " coins, the file holds " +
                              std::to_string(after.Number("CoinsNum")) + at);
        }
    }

    // The same day again: no bonus to collect, so the first frame shows the stored coins.
    const std::string restartDump = P("restart.jsonl");
    fs::remove(restartDump);
    // Runs on prefs.db itself and not on a copy, so the next trial starts from the file as this
    // restart leaves it.
    const int restart = RunToEnd(options_.pursuit,
                                 {"--headless", "--frames", "1", "--prefs", db, "--now", Day(index), "--dump", restartDump},
                                 P("restart.err"));
    if (restart != 0) {
        o.restartFailed = true;
        Report(index, "the restart failed with exit code " + std::to_string(restart) + ": " + ReadAll(P("restart.err")) + at);
        return o;
    }
    // An empty dump parses to a discarded value too, so a restart that wrote no snapshot fails the
    // check below.
    const nlohmann::json first = nlohmann::json::parse(LastCompleteLine(restartDump), nullptr, false);
    if (!first.is_object() || !first.contains("coins") || !first["coins"].is_number_integer() ||
        first["coins"].get<long long>() != after.Number("CoinsNum")) {
        o.restartFailed = true;
        Report(index, "the restart does not show the stored coins" + at);
    }
    // Read again because opening the database after a kill may bring its log back into the main
    // file, which could bring out damage the first check did not show.
    const StoredPrefs restarted = StoredPrefs::Read(db);
    if (restarted.integrity != "ok") {
        o.corrupt = true;
        Report(index, "integrity check after the restart: " + restarted.integrity);
    }
    return o;
}

}  // namespace killharness
