#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "StoredPrefs.h"

namespace killharness {

struct Options {
    std::string pursuit;  // the program under test
    int trials = 20;
    std::uint64_t seed = 1;
    bool keep = false;  // keep the work folder even when every trial passed
};

struct Figures {
    int trials = 0;
    int killed = 0;    // killed by the harness before the run ended
    int ranToEnd = 0;  // ended by itself before the kill
    int killedBeforeFirstSnapshot = 0;
    int commitAheadOfSnapshot = 0;  // killed between a frame's commit and its snapshot
    int corrupt = 0;   // integrity check not "ok" after the kill or the restart
    int lost = 0;      // the file does not hold what the last complete snapshot's frame committed
    int restartFailed = 0;
    int nondeterministic = 0;  // the same run twice gave other snapshots: the comparison cannot hold
    int errors = 0;            // a run that should have passed failed, a file could not be copied
    double seconds = 0;

    bool Passed() const { return corrupt + lost + restartFailed + nondeterministic + errors == 0; }
};

// Plays scripted headless runs of the game on one preference database, a day apart, each killed
// with SIGKILL at a random moment, and checks after each kill that
//   - SQLite's integrity check says "ok";
//   - the database holds exactly what the run had committed by the frame of its last complete
//     snapshot line, or by the frame after it (the kill may fall between that frame's commit
//     and its snapshot). What a frame committed is what an orderly run of the same script, seed
//     and day stopped after that frame (`--frames N`) leaves in a copy of the database as it
//     was before the trial: the game is deterministic, and every value set during a frame is
//     committed by its end;
//   - the coins that snapshot shows are no more than the database holds;
//   - the program starts again on the file, and shows the stored coins.
class KillHarness {
public:
    explicit KillHarness(Options options);
    ~KillHarness();
    KillHarness(const KillHarness&) = delete;
    KillHarness& operator=(const KillHarness&) = delete;

    // Makes the work folder and the scripts, and times one uninterrupted run of each.
    bool Prepare(std::string& error);
    Figures Run();
    const std::string& WorkDir() const { return dir_; }

private:
    struct Scenario {
        std::string name;
        std::string script;  // path
        double seconds;      // game time
        bool autopilot;
        // One uninterrupted run, measured: its first snapshot and its end.
        double firstSnapshotSeconds = 0;
        double wallSeconds = 0;
    };
    struct Reference {
        bool ok = false;
        StoredPrefs prefs;
        std::string lastSnapshot;
    };

    // What one trial found; each heading counts once however many of its checks fail.
    struct Outcome {
        bool killed = false;
        bool beforeFirstSnapshot = false;
        bool commitAheadOfSnapshot = false;
        bool corrupt = false, lost = false, restartFailed = false, nondeterministic = false, error = false;
    };
    Outcome Trial(int index);
    std::vector<std::string> Args(const Scenario& s, const std::string& db, const std::string& dump, int index,
                                  int frames) const;
    Reference CommittedAt(const Scenario& s, int index, int frame) const;
    void Report(int index, const std::string& what) const;
    std::string P(const std::string& name) const { return dir_ + "/" + name; }

    Options options_;
    std::string dir_;
    std::vector<Scenario> scenarios_;
    mutable std::mt19937_64 random_;
    bool keepDir_ = false;
};

}  // namespace killharness
