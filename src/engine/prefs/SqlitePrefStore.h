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

// The player's preferences in an SQLite database file of one table:
//   CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,
//                       kind TEXT NOT NULL CHECK (kind IN ('int','text')), value NOT NULL)
// Reads come from a copy in memory loaded at open; sets change the copy at once and are written
// by Commit, all changed keys in one transaction, in write-ahead-log mode with synchronous NORMAL:
// a process killed at any moment leaves every completed commit in the file.
class SqlitePrefStore : public PrefStore {
public:
    using Value = std::variant<int, std::string>;

    // Opens the database at `path`, creating it (and missing parent directories) when absent or
    // zero-length. Returns null with one line in `error` naming the path and the problem when the
    // file is not one of ours or cannot be written; such a file is left exactly as it was.
    static std::unique_ptr<SqlitePrefStore> Open(const std::string& path, std::string& error);
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    // Writes every key set since the last successful commit; with none, touches nothing. On
    // failure the values stay pending and are written by a later commit.
    bool Commit() override;

    const std::string& Path() const { return path_; }
    // Background checkpoints finished since open.
    int CheckpointsRun() const;

private:
    struct Entry {
        Value value;
        bool dirty = false;
    };
    using Values = std::map<std::string, Entry, std::less<>>;

    SqlitePrefStore() = default;
    void Set(std::string_view key, Value value);
    std::string WritePending();
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);

    std::string path_;
    sqlite::Connection db_;
    sqlite::Statement upsert_, begin_, commit_, rollback_;
    std::unique_ptr<WalCheckpointer> checkpointer_;
    Values values_;
    std::vector<Values::iterator> pending_;
};

}  // namespace engine
