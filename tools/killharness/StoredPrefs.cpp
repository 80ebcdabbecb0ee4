/*
 * Loads a preference database into memory and answers lookups from that copy. Read opens the file
 * read-only, runs the integrity check, looks for a schema and then copies the rows as
 * "kind:value". Each stage can return early, so `integrity` and `readable` have to be judged
 * together: a file may pass the check and still leave `readable` false because its rows could not
 * be read to the end. Number works on the copied rows alone.
 */
#include "StoredPrefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <memory>

namespace killharness {

namespace {

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

std::string Column(sqlite3_stmt* st, int i) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, i))) : std::string();
}

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    // On failure `st` stays null, which is why callers test the Statement before stepping it.
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    return Statement(st);
}

}  // namespace

StoredPrefs StoredPrefs::Read(const std::string& path) {
    StoredPrefs out;
    if (::access(path.c_str(), F_OK) != 0) {  // a run killed before it made the file holds nothing
        out.readable = true;
        out.integrity = "ok";
        return out;
    }
    sqlite3* raw = nullptr;
    // Read-only: what is on disk after a kill is judged as it is, the log included.
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // SQLite can hand back a handle even when opening fails, so it is owned before `rc` is looked
    // at.
    Db db(raw);
    if (rc != SQLITE_OK) {
        out.integrity = raw ? sqlite3_errmsg(raw) : "cannot be opened";
        return out;
    }
    sqlite3_busy_timeout(raw, 1000);
    Statement check = Prepare(raw, "PRAGMA integrity_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) {
        out.integrity = sqlite3_errmsg(raw);
        return out;
    }
    out.integrity = Column(check.get(), 0);
    Statement schema = Prepare(raw, "SELECT count(*) FROM sqlite_master");
    if (!schema || sqlite3_step(schema.get()) != SQLITE_ROW) return out;
    if (sqlite3_column_int(schema.get(), 0) == 0) {  // made, but killed before its table was
        out.readable = true;
        return out;
    }
    Statement rows = Prepare(raw, "SELECT key, kind, value FROM prefs");
    if (!rows) return out;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW)
        out.rows[Column(rows.get(), 0)] = Column(rows.get(), 1) + ":" + Column(rows.get(), 2);
    // The loop also stops on an error; rows gathered until then stay in the map, but `readable` is
    // false.
    out.readable = rc == SQLITE_DONE;
    return out;
}

long long StoredPrefs::Number(const std::string& key, long long absent) const {
    auto it = rows.find(key);
    // The prefix must stand at position 0: "int:5" gives 5, "text:OneHand" gives `absent`.
    if (it == rows.end() || it->second.rfind("int:", 0) != 0) return absent;
    return std::stoll(it->second.substr(4));
}

}  // namespace killharness
