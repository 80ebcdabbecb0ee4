#pragma once
#include <sqlite3.h>

#include <string>

// Another program in the middle of a write: SQLite's write lock on the database, nothing else,
// held until Release.
class SqliteWriteLock {
public:
    explicit SqliteWriteLock(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~SqliteWriteLock() {
        Release();
        sqlite3_close(db_);
    }
    SqliteWriteLock(const SqliteWriteLock&) = delete;
    SqliteWriteLock& operator=(const SqliteWriteLock&) = delete;
    bool held() const { return held_; }
    void Release() {
        if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        held_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};
