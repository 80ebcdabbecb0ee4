#include "engine/prefs/WalCheckpointer.h"

#include <sqlite3.h>

namespace engine {

WalCheckpointer::WalCheckpointer(sqlite::Connection connection) : db_(std::move(connection)) {
    thread_ = std::thread([this] { Run(); });
}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WalCheckpointer::Request() {
    if (pending_.exchange(true)) return;
    // Taking the mutex before notifying closes the gap between the thread's check and its wait.
    { std::lock_guard lock(mutex_); }
    wake_.notify_one();
}

void WalCheckpointer::Run() {
    // A checkpoint on a connection that has never read the database does nothing: it has not
    // attached to the log yet. One read attaches it.
    sqlite3_exec(db_.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || pending_.load(); });
        if (stopping_) return;
        pending_.store(false);
        lock.unlock();
        // A checkpoint that could not copy every frame (the writer appended meanwhile) is
        // simply requested again by the writer's next commit while the log stays long.
        int logFrames = 0;
        int copiedFrames = 0;
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
        runs_.fetch_add(1, std::memory_order_relaxed);
        lock.lock();
    }
}

}  // namespace engine
