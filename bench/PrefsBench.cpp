// End-of-frame cost of the SQLite preference store: ten changed keys committed per frame, as a
// busy frame of the game does (coins, score, mission progress...). Reports the mean through the
// benchmark's time and the worst single commit as max_us, which shows whether any frame waited
// for a checkpoint.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "engine/prefs/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    std::string path;
};

// idleMicros: time between commits in which the frame does other work (not timed).
void CommitTenChangedKeys(benchmark::State& state, int idleMicros) {
    TempDir dir;
    std::string error;
    auto store = engine::SqlitePrefStore::Open(dir.path + "/prefs.db", error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    // A store the size of the game's: about a hundred keys of both kinds.
    for (int i = 0; i < 90; ++i) store->SetInt("CarLock" + std::to_string(i), i % 2);
    for (int i = 0; i < 10; ++i) store->SetString("challenge?tag=mission" + std::to_string(i), "Collect 100 coins in one run");
    store->Commit();
    std::vector<std::string> keys;
    for (int i = 0; i < 10; ++i) keys.push_back("CarLock" + std::to_string(i * 9));

    using Clock = std::chrono::steady_clock;
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    int frame = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        for (std::size_t k = 0; k < keys.size(); ++k) store->SetInt(keys[k], frame * 10 + static_cast<int>(k));
        if (!store->Commit()) {
            state.SkipWithError("commit failed");
            break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        ++frame;
        if (idleMicros > 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::microseconds(idleMicros));
            state.ResumeTiming();
        }
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
    state.counters["checkpoints"] = store->CheckpointsRun();
    std::error_code ec;
    state.counters["wal_KiB"] = static_cast<double>(fs::file_size(dir.path + "/prefs.db-wal", ec)) / 1024.0;
}

// Argument: microseconds between commits. Back to back (0), checkpoints cannot catch up and the
// log grows (wal_KiB); with a gap between frames they do and the log stays near 1 MiB.
void BM_PrefsCommitTenKeys(benchmark::State& state) { CommitTenChangedKeys(state, static_cast<int>(state.range(0))); }

// A frame's commit while another program holds the database's write lock: it fails and keeps the
// values for a later frame, and must cost the frame well under a millisecond, not a lock wait.
void BM_PrefsCommitWhileLocked(benchmark::State& state) {
    TempDir dir;
    const std::string path = dir.path + "/prefs.db";
    std::string error;
    auto store = engine::SqlitePrefStore::Open(path, error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    store->SetInt("CoinsNum", 0);
    store->Commit();
    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    if (sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError("the lock could not be taken");
        sqlite3_close(other);
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        store->SetInt("CoinsNum", ++frame);
        if (store->Commit()) {
            state.SkipWithError("a commit went through the lock");
            break;
        }
    }
    state.counters["pending"] = static_cast<double>(store->PendingCount());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

}  // namespace

BENCHMARK(BM_PrefsCommitWhileLocked)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefsCommitTenKeys)->Arg(0)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefsCommitTenKeys)->Arg(2000)->Iterations(5000)->Unit(benchmark::kMicrosecond);
