#include "engine/prefs/SqlitePrefStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <thread>
#include <utility>

#include "engine/core/Printable.h"
#include "engine/prefs/WalCheckpointer.h"
#include "engine/prefs/WalSideFiles.h"
#include "engine/prefs/WriterLock.h"

namespace engine {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
    "kind TEXT NOT NULL CHECK (kind IN ('int','text')), value NOT NULL)";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Log length (in pages, about 1 MiB at the default page size) at which the writer asks for a
// background checkpoint, and again after each further as much. Small enough to keep the log file
// short, large enough that checkpoints are rare next to the one commit per frame.
constexpr int kCheckpointPages = 256;
// Opening and validating may wait this long for another program's lock: it happens before the
// first frame.
constexpr int kOpenBusyTimeoutMs = 100;
// A frame's commit does not wait for a lock: it fails, and a later frame's commit writes the
// values. It only tries again a few times at short pauses, because the background checkpointer's
// own connection can hold the log's write lock for a few microseconds (when it finds the log
// index mid-update); that bounds what another program's lock costs a frame to about half a
// millisecond.
constexpr int kCommitRetries = 4;
constexpr auto kCommitRetryPause = std::chrono::microseconds(50);

int RetryBriefly(void*, int count) {
    if (count >= kCommitRetries) return 0;
    std::this_thread::sleep_for(kCommitRetryPause);
    return 1;
}

constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: the file's first 16 bytes

std::string Problem(const std::string& path, std::string_view what) {
    return "Preference database '" + Printable(path) + "' " + std::string(what);
}

std::string Reason(sqlite3* db) { return Printable(sqlite3_errmsg(db)); }

sqlite::Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    return sqlite::Statement(stmt);
}

// Runs a statement that returns no rows (or whose rows do not matter); true on success.
bool Run(sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

sqlite::Connection OpenConnection(const std::string& path, int flags, std::string& failure) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite::Connection db(raw);
    if (rc != SQLITE_OK) {
        failure = raw ? Reason(raw) : "out of memory";
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
    return db;
}

std::string Text(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

bool HasSqliteHeader(const std::string& path) {
    char header[sizeof kMagic] = {};
    std::ifstream in(path, std::ios::binary);
    return in.read(header, sizeof header) && std::memcmp(header, kMagic, sizeof header) == 0;
}

// Whether the rollback journal beside a database records a file of no pages before the write it
// belongs to: a creation cut short before the switch to the log (the switch itself writes the
// first page through this journal). Rolling it back leaves an empty file, so nothing can be lost.
bool JournalStartedFromEmpty(const std::string& journalPath) {
    static constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    unsigned char header[20] = {};
    std::ifstream in(journalPath, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    if (std::memcmp(header, kJournalMagic, sizeof kJournalMagic) != 0) return false;
    // Bytes 16-19, big-endian: the database's size in pages when the write began.
    return header[16] == 0 && header[17] == 0 && header[18] == 0 && header[19] == 0;
}

struct Column {
    const char* name;
    const char* type;
    int pk;
};
constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"kind", "TEXT", 0}, {"value", "", 0}};

// Whole numbers beyond 32 bits (written by another program) read as the nearest 32-bit value.
int Saturated(sqlite3_int64 number) {
    return static_cast<int>(std::clamp<sqlite3_int64>(number, INT_MIN, INT_MAX));
}

}  // namespace

// Reads an existing database through a read-only connection, so that nothing of a file that is
// not ours changes (a read-write connection would roll back its journal or checkpoint its log
// when closed). Fills `values`, and sets `hasTable` when the file holds our table. A database
// with no schema at all (a creation cut short between switching to the log and creating the
// table) holds nothing to lose and is adopted as new.
// Returns what is wrong, or nothing.
std::string SqlitePrefStore::ReadExisting(const std::string& path, Values& values, bool& hasTable) {
    hasTable = false;
    std::string failure;
    sqlite::Connection db = OpenConnection(path, SQLITE_OPEN_READONLY, failure);
    if (!db) return "cannot be opened (" + failure + ")";
    auto notOurs = [](std::string_view why) { return "is not a preference database (" + std::string(why) + ")"; };
    auto readError = [&]() -> std::string {
        int rc = sqlite3_extended_errcode(db.get());
        if (rc == SQLITE_NOTADB) return "is not an SQLite database";
        if ((rc & 0xff) == SQLITE_CORRUPT) return "is damaged (" + Reason(db.get()) + ")";
        return "cannot be read (" + Reason(db.get()) + ")";
    };

    // The full check, not the quick one: only it compares the key index with the rows, and a
    // damaged index would let commits add a second row for a key. On a file of the game's size
    // it costs about as much as the quick check (tens of microseconds).
    sqlite::Statement check = Prepare(db.get(), "PRAGMA integrity_check(1)");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) {
        // Our own first start killed while it made the file: adopted as new, like a file with no
        // schema. Anyone else's hot journal is left as it is, and the file refused.
        if (sqlite3_extended_errcode(db.get()) == SQLITE_READONLY_ROLLBACK && JournalStartedFromEmpty(path + "-journal"))
            return {};
        return readError();
    }
    if (Text(check.get(), 0) != "ok") return "is damaged (" + Printable(Text(check.get(), 0)) + ")";

    sqlite::Statement objects = Prepare(db.get(), "SELECT count(*) FROM sqlite_master");
    if (!objects || sqlite3_step(objects.get()) != SQLITE_ROW) return readError();
    if (sqlite3_column_int(objects.get(), 0) == 0) return {};
    sqlite::Statement isTable = Prepare(db.get(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    if (!isTable) return readError();
    int rc = sqlite3_step(isTable.get());
    if (rc == SQLITE_DONE) return notOurs("it has no prefs table");
    if (rc != SQLITE_ROW) return readError();

    sqlite::Statement info = Prepare(db.get(), "PRAGMA table_info(prefs)");
    if (!info) return readError();
    std::size_t n = 0;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        bool same = n < std::size(kColumns) && Text(info.get(), 1) == kColumns[n].name &&
                    sqlite3_stricmp(Text(info.get(), 2).c_str(), kColumns[n].type) == 0 &&
                    sqlite3_column_int(info.get(), 3) == 1 && sqlite3_column_int(info.get(), 5) == kColumns[n].pk;
        if (!same) return notOurs("its prefs table has other columns");
        ++n;
    }
    if (rc != SQLITE_DONE) return readError();
    if (n != std::size(kColumns)) return notOurs("its prefs table has other columns");

    sqlite::Statement rows = Prepare(db.get(), "SELECT key, kind, value, typeof(key), typeof(value) FROM prefs");
    if (!rows) return readError();
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::string key = Text(rows.get(), 0);
        std::string kind = Text(rows.get(), 1);
        std::string keyType = Text(rows.get(), 3);
        std::string valueType = Text(rows.get(), 4);
        Entry entry;
        if (keyType == "text" && kind == "int" && valueType == "integer") {
            sqlite3_int64 number = sqlite3_column_int64(rows.get(), 2);
            entry.value = Saturated(number);
            entry.exact = number >= INT_MIN && number <= INT_MAX;
        } else if (keyType == "text" && kind == "text" && valueType == "text") {
            entry.value = Text(rows.get(), 2);
        } else if (keyType != "text") {
            return notOurs("key '" + Printable(key) + "' is stored as " + keyType + ", not text");
        } else {
            return notOurs("key '" + Printable(key) + "' holds a value of type " + valueType + " under kind '" +
                           Printable(kind) + "'");
        }
        // The primary key makes this impossible in a sound file.
        if (!values.emplace(key, std::move(entry)).second) return "is damaged (key '" + Printable(key) + "' is stored twice)";
    }
    if (rc != SQLITE_DONE) return readError();
    hasTable = true;
    return {};
}

namespace {

// Checks, before anything is created or changed, that the file and its directory can be written.
// Returns what is wrong, or nothing; `exists` and `size` describe the file found.
// With `create`, makes the missing directories of a new file.
std::string CheckLocation(const std::string& path, bool create, bool& exists, off_t& size) {
    namespace fs = std::filesystem;
    struct stat st {};
    exists = ::stat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return "cannot be opened (" + std::string(std::strerror(errno)) + ")";
    fs::path dir = fs::path(path).parent_path();
    if (dir.empty()) dir = ".";
    if (exists) {
        if (!S_ISREG(st.st_mode)) return "is not a regular file";
        size = st.st_size;
        if (size > 0 && !HasSqliteHeader(path)) return "is not an SQLite database";
        if (::access(path.c_str(), R_OK | W_OK) != 0) return "cannot be written (" + std::string(std::strerror(errno)) + ")";
    } else if (!create) {
        // The folders Open would make go into the nearest one that exists.
        std::error_code ec;
        fs::path existing = fs::absolute(dir, ec);
        while (!ec && !fs::exists(existing, ec) && existing.has_parent_path() && existing != existing.parent_path())
            existing = existing.parent_path();
        if (!ec && ::access(existing.c_str(), W_OK | X_OK) != 0)
            return "cannot be created: its directory is not writable (" + std::string(std::strerror(errno)) + ")";
        return {};
    } else {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) return "cannot be created: its directory cannot be made (" + Printable(ec.message()) + ")";
    }
    // The log and its index live beside the file, so the directory must be writable too.
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        return "cannot be written: its directory is not writable (" + std::string(std::strerror(errno)) + ")";
    return {};
}

}  // namespace

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::string& path, std::string& error) {
    error.clear();
    if (path.empty()) {
        error = "Preference database path is empty";
        return nullptr;
    }
    bool exists = false;
    off_t size = 0;
    if (std::string what = CheckLocation(path, true, exists, size); !what.empty()) {
        error = Problem(path, what);
        return nullptr;
    }
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore());
    std::string what;
    store->lock_ = WriterLock::Take(path, what);
    if (!store->lock_) {
        error = Problem(path, what);
        return nullptr;
    }
    WalSideFiles sideFiles(path);
    if (what = store->Setup(path, exists && size > 0); !what.empty()) {
        error = Problem(path, what);
        store->lock_->RemoveIfMade();
        store.reset();  // closes every connection before the side files are looked at
        sideFiles.RemoveCreated();
        return nullptr;
    }
    return store;
}

bool SqlitePrefStore::Check(const std::string& path, std::string& error) {
    error.clear();
    if (path.empty()) {
        error = "Preference database path is empty";
        return false;
    }
    bool exists = false;
    off_t size = 0;
    std::string what = CheckLocation(path, false, exists, size);
    if (what.empty() && exists) what = WriterLock::Holder(path);
    if (what.empty() && exists && size > 0) {
        WalSideFiles sideFiles(path);
        {
            Values ignored;
            bool hasTable = false;
            what = ReadExisting(path, ignored, hasTable);
            std::string failure;
            sqlite::Connection db;
            if (what.empty()) db = OpenConnection(path, SQLITE_OPEN_READWRITE, failure);
            if (what.empty() && !db) what = "cannot be opened (" + failure + ")";
            if (db) sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            if (what.empty()) what = ProbeWrite(db.get(), hasTable);
        }
        sideFiles.RemoveCreated();
    }
    if (!what.empty()) error = Problem(path, what);
    return what.empty();
}

// Every check of an existing file comes before the switch to the log, the one step that changes
// the file before the first commit: a file refused on any ground stays as it was.
std::string SqlitePrefStore::Setup(const std::string& path, bool existing) {
    Values loaded;
    bool hasTable = false;
    if (existing) {
        if (std::string what = ReadExisting(path, loaded, hasTable); !what.empty()) return what;
    }

    path_ = path;
    std::string failure;
    db_ = OpenConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, failure);
    if (!db_) return "cannot be opened (" + failure + ")";
    sqlite3* db = db_.get();
    // Until the file is accepted, closing must not copy anyone's log into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (existing) {
        if (std::string what = ProbeWrite(db, hasTable); !what.empty()) return what;
    } else if (sqlite3_db_readonly(db, "main") == 1) {
        return "cannot be written";
    }
#ifndef __EMSCRIPTEN__
    sqlite::Connection background = OpenConnection(path, SQLITE_OPEN_READWRITE, failure);
    if (!background) return "cannot be opened twice (" + failure + ")";
#endif

    sqlite::Statement mode = Prepare(db, "PRAGMA journal_mode = WAL");
    if (!mode || sqlite3_step(mode.get()) != SQLITE_ROW || Text(mode.get(), 0) != "wal")
        return "cannot use a write-ahead log (" + Reason(db) + ")";
    mode.reset();
#ifdef __EMSCRIPTEN__
    // A page has no threads, and its file lives in memory until the page copies it to the
    // browser's storage: a checkpoint inside a commit costs a copy in memory, not a sync.
    sqlite3_wal_autocheckpoint(db, kCheckpointPages);
#else
    // Checkpoints happen only on the background thread (see WalCheckpointer): SQLite's automatic
    // checkpoint would otherwise run inside a commit on the frame thread.
    sqlite3_wal_autocheckpoint(db, 0);
#endif
    if (!Exec(db, "PRAGMA synchronous = NORMAL") || !Exec(db, kCreateTable))
        return "cannot be set up (" + Reason(db) + ")";
    using Statements = std::initializer_list<std::pair<sqlite::Statement*, const char*>>;
    for (auto [statement, sql] :
         Statements{{&upsert_, kUpsert}, {&begin_, "BEGIN IMMEDIATE"}, {&commit_, "COMMIT"}, {&rollback_, "ROLLBACK"}}) {
        *statement = Prepare(db, sql);
        if (!*statement) return "cannot be set up (" + Reason(db) + ")";
    }

    values_ = std::move(loaded);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_handler(db, &RetryBriefly, nullptr);
    checkpointAtPages_ = kCheckpointPages;
#ifndef __EMSCRIPTEN__
    checkpointer_ = std::make_unique<WalCheckpointer>(std::move(background));
#endif
    sqlite3_wal_hook(db, &SqlitePrefStore::OnWalCommit, this);
    open_ = true;
    return {};
}

// A file SQLite only reads (one whose header asks for a newer writer, say) opens read-write
// without complaint and fails every write; a write that is rolled back finds it out and leaves
// the file as it was. With another program's write lock held the question stays open: commits
// then fail, and are retried, as they would once that program locks the file later.
// The table's own definition is tried the same way, with a value of each kind under a key of
// its own: one SQLite cannot apply (a constraint calling an unknown function, say) fails when
// the commit's statement is prepared, and one that refuses values (another check, a trigger
// that aborts, a unique index on the values) fails the write, where every later commit would.
std::string SqlitePrefStore::ProbeWrite(sqlite3* db, bool hasTable) {
    if (sqlite3_db_readonly(db, "main") == 1) return "cannot be written";
    sqlite::Statement upsert;
    if (hasTable && !(upsert = Prepare(db, kUpsert)))
        return "is not a preference database (its prefs table cannot be written: " + Reason(db) + ")";
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return {};
    if (rc == SQLITE_OK) {
        sqlite::Statement version = Prepare(db, "PRAGMA user_version");
        rc = version && sqlite3_step(version.get()) == SQLITE_ROW ? SQLITE_OK : sqlite3_errcode(db);
        if (rc == SQLITE_OK) {
            const std::string same = "PRAGMA user_version = " + std::to_string(sqlite3_column_int(version.get(), 0));
            version.reset();
            rc = sqlite3_exec(db, same.c_str(), nullptr, nullptr, nullptr);
        }
    }
    bool refused = false;
    if (rc == SQLITE_OK && upsert) {
        static constexpr char kProbeKey[] = "\x01write probe, never committed";
        for (const char* kind : {"int", "text"}) {
            sqlite3_bind_text(upsert.get(), 1, kProbeKey, -1, SQLITE_STATIC);
            sqlite3_bind_text(upsert.get(), 2, kind, -1, SQLITE_STATIC);
            if (kind[0] == 'i') sqlite3_bind_int(upsert.get(), 3, 0);
            else sqlite3_bind_text(upsert.get(), 3, "", 0, SQLITE_STATIC);
            rc = sqlite3_step(upsert.get()) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
            sqlite3_reset(upsert.get());
            refused = rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED &&
                      (rc & 0xff) != SQLITE_READONLY && (rc & 0xff) != SQLITE_IOERR && (rc & 0xff) != SQLITE_FULL;
            if (rc != SQLITE_OK) break;
        }
    }
    std::string reason = Reason(db);
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (refused) return "is not a preference database (its prefs table refuses a value: " + reason + ")";
    return rc == SQLITE_OK ? std::string() : "cannot be written (" + reason + ")";
}

SqlitePrefStore::~SqlitePrefStore() {
    if (!open_) return;  // one that failed to open closes its connections without a checkpoint
    if (!pending_.empty()) Commit();
    sqlite3_wal_hook(db_.get(), nullptr, nullptr);
    checkpointer_.reset();
    sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

// One request per kCheckpointPages of new log. A checkpoint syncs the log, and the database too
// once it has copied all of it; while commits come faster than checkpoints end (a headless run
// plays a hundred frames in a millisecond) the log stays long, and asking at every commit had
// the checkpointer sync again after each one: hundreds of syncs for a few megabytes written.
// Spaced by the log's growth, syncs stay a few per megabyte however fast the frames come.
int SqlitePrefStore::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
    auto* store = static_cast<SqlitePrefStore*>(self);
    // A log shorter than at the last request has started again from its beginning.
    if (pages < store->checkpointAtPages_ - kCheckpointPages) store->checkpointAtPages_ = kCheckpointPages;
    if (pages >= store->checkpointAtPages_ && store->checkpointer_) {
        store->checkpointer_->Request();
        store->checkpointAtPages_ = pages + kCheckpointPages;
    }
    return SQLITE_OK;
}

int SqlitePrefStore::CheckpointsRun() const { return checkpointer_ ? checkpointer_->CheckpointsRun() : 0; }

bool SqlitePrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int SqlitePrefStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second.value);
    return v ? *v : defaultValue;
}

std::string SqlitePrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second.value);
    return v ? *v : std::string(defaultValue);
}

void SqlitePrefStore::SetInt(std::string_view key, int value) { Set(key, value); }

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void SqlitePrefStore::Set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Entry{}).first;
    } else if (!it->second.dirty && it->second.exact && it->second.value == value) {
        return;  // already stored as it is: seeding that rewrites a value costs no write
    }
    it->second.value = std::move(value);
    it->second.exact = true;
    if (!it->second.dirty) {
        it->second.dirty = true;
        pending_.push_back(it);
    }
}

bool SqlitePrefStore::Commit() {
    if (pending_.empty()) return true;
    if (std::string failure = WritePending(); !failure.empty()) {
        failure_ = std::move(failure);
        return false;
    }
    for (auto it : pending_) it->second.dirty = false;
    pending_.clear();
    failure_.clear();
    return true;
}

bool SqlitePrefStore::Flush(int lockWaitMs) {
    if (pending_.empty()) return true;
    sqlite3_busy_timeout(db_.get(), lockWaitMs);
    bool done = Commit();
    sqlite3_busy_handler(db_.get(), &RetryBriefly, nullptr);
    return done;
}

std::string SqlitePrefStore::UnsavedReport() const {
    if (pending_.empty()) return {};
    const std::size_t n = pending_.size();
    return Problem(path_, "could not be written: " + std::to_string(n) + (n == 1 ? " changed value" : " changed values") +
                              " not saved (" + failure_ + ")");
}

std::string SqlitePrefStore::WritePending() {
    sqlite3* db = db_.get();
    // Writes to a file that was deleted or replaced would succeed and then vanish with it.
    int moved = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved)
        return "the file was removed or replaced";
    if (!Run(begin_.get())) return Reason(db);
    sqlite3_stmt* upsert = upsert_.get();
    for (auto it : pending_) {
        const std::string& key = it->first;
        sqlite3_reset(upsert);
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const int* number = std::get_if<int>(&it->second.value)) {
            sqlite3_bind_text(upsert, 2, "int", 3, SQLITE_STATIC);
            sqlite3_bind_int(upsert, 3, *number);
        } else {
            const std::string& text = std::get<std::string>(it->second.value);
            sqlite3_bind_text(upsert, 2, "text", 4, SQLITE_STATIC);
            sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        if (sqlite3_step(upsert) != SQLITE_DONE) {
            std::string failure = Reason(db);
            sqlite3_reset(upsert);
            if (!sqlite3_get_autocommit(db)) Run(rollback_.get());
            return failure;
        }
    }
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    if (!Run(commit_.get())) {
        std::string failure = Reason(db);
        if (!sqlite3_get_autocommit(db)) Run(rollback_.get());
        return failure;
    }
    return {};
}

}  // namespace engine
