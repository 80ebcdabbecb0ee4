#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SqliteHandles.h"

namespace engine {

class WalCheckpointer;
class WriterLock;

// The player's preferences in an SQLite database file of one table:
//   CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,
//                       kind TEXT NOT NULL CHECK (kind IN ('int','text')), value NOT NULL)
// Reads come from a copy in memory loaded at open; sets change the copy at once and are written
// by Commit, all changed keys in one transaction, in write-ahead-log mode with synchronous NORMAL:
// a process killed at any moment leaves every completed commit in the file.
// A commit never waits: while another program holds the write lock, or the file cannot be
// written, it fails at once and the values stay pending for the next one. Whoever ends the run
// calls Flush and reports UnsavedReport.
// One store at a time writes a database: a second, in this process or another, is refused at open
// for as long as the first is open (see WriterLock).
class SqlitePrefStore : public PrefStore {
public:
    using Value = std::variant<int, std::string>;

    // Opens the database at `path`, creating it (and missing parent directories) when absent or
    // zero-length. Returns null with one line in `error` naming the path and the problem when the
    // file is not one of ours, fails SQLite's integrity check, cannot be written or is open in
    // another store; such a file is
    // left exactly as it was, with no log or index beside it that was not there before.
    // Stored whole numbers beyond 32 bits read as INT_MIN or INT_MAX.
    static std::unique_ptr<SqlitePrefStore> Open(const std::string& path, std::string& error);
    // The checks of Open that need no change to anything: false, with the same line in `error`,
    // for a file Open would refuse. An absent or empty file passes (Open creates it).
    static bool Check(const std::string& path, std::string& error);
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    // Writes every key set since the last successful commit; with none, touches nothing. On
    // failure the values stay pending and are written by a later commit; Failure() says why.
    bool Commit() override;
    // A commit that waits up to `lockWaitMs` for another program's lock: for the end of a run,
    // when no frame is waiting.
    bool Flush(int lockWaitMs);

    std::size_t PendingCount() const { return pending_.size(); }
    // Why the last commit failed; empty once one succeeds.
    const std::string& Failure() const { return failure_; }
    // One line naming the file, how many values are not saved and why; empty when none is pending.
    std::string UnsavedReport() const;

    const std::string& Path() const { return path_; }
    // Background checkpoints finished since open.
    int CheckpointsRun() const;

private:
    struct Entry {
        Value value;
        bool dirty = false;
        bool exact = true;  // false: the file holds a number this value saturates
    };
    using Values = std::map<std::string, Entry, std::less<>>;

    SqlitePrefStore() = default;
    // The steps of Open; each returns what is wrong with the file, or nothing.
    std::string Setup(const std::string& path, bool existing);
    static std::string ReadExisting(const std::string& path, Values& values, bool& hasTable);
    static std::string ProbeWrite(sqlite3* db, bool hasTable);
    void Set(std::string_view key, Value value);
    std::string WritePending();
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);

    std::string path_;
    std::unique_ptr<WriterLock> lock_;  // held until every connection has closed
    sqlite::Connection db_;
    sqlite::Statement upsert_, begin_, commit_, rollback_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    Values values_;
    std::vector<Values::iterator> pending_;
    std::string failure_;
    int checkpointAtPages_ = 0;  // log length of the next checkpoint request; set at open
    bool open_ = false;
};

}  // namespace engine
