#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/prefs/SqliteHandles.h"

namespace engine {

// Copies a database's write-ahead log back into the database file on a thread of its own.
//
// Why: a checkpoint writes pages into the main file and syncs it, which costs milliseconds,
// while a frame's commit only appends to the log and costs microseconds. The writer therefore
// turns automatic checkpointing off and asks this class for a checkpoint when its log has grown.
// The checkpoints are PASSIVE: they never take the write lock and never wait for the writer, so
// a commit on the main thread is never held up by one, and the writer never waits for them.
// The log is reused from its start only once a checkpoint has copied all of it; a writer that
// commits again before each checkpoint ends (back to back, faster than the two syncs a checkpoint
// costs) keeps it growing until it pauses. At one commit per frame the checkpoint ends between
// frames. The log file is removed when the store closes.
// The thread owns its own connection (SQLite connections must not be shared between threads
// that use them at the same time); the only state shared with the writer is the request flag
// and the stop flag below.
class WalCheckpointer {
public:
    // Takes a connection opened on the same database file; it is used only by the thread.
    explicit WalCheckpointer(sqlite::Connection connection);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Cheap and callable from any thread; requests made while one is pending merge into it.
    void Request();
    int CheckpointsRun() const { return runs_.load(std::memory_order_relaxed); }

private:
    void Run();

    sqlite::Connection db_;
    std::atomic<bool> pending_{false};
    std::atomic<int> runs_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
