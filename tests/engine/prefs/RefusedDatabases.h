/*
 * Builds broken or foreign preference files on demand. RefusedDatabases returns a table whose
 * entries pair a make function with text expected in the error, and nothing touches the disk until
 * make is called with a path. The makers run SQL through short-lived connections, then patch raw
 * bytes where SQL cannot produce the damage. Give each call a fresh path, since a CREATE TABLE
 * fails when run twice on one file. A failed ASSERT leaves only the helper it stands in, so the
 * calling maker carries on and the test still has to look for fatal failures.
 */
#pragma once
// Files the preference store refuses, one for each reason it has, and the helpers that make them.
// Shared by the store's tests and the program's, which check that a refused file is left exactly
// as it was, side files included.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace prefs_test {

// Gives an empty string for a missing path or a directory, so an absent side file and an empty one
// compare equal.
inline std::string ReadBytes(const std::string& path) {
    if (!std::filesystem::is_regular_file(path)) return {};
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. The temporary stream closes at the end of the statement, so the
// bytes can be read back at once.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs SQL on a database through a connection of its own, as another program would.
inline void Sql(const std::string& path, const std::string& sql, bool leaveLog = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Closing the last connection normally copies the write-ahead log into the database and
    // deletes it. With this setting the -wal file stays behind, still holding the changes.
    if (leaveLog) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// Returns the first column of the first row as text, or an empty string when the statement does
// not compile or yields no row.
inline std::string QueryText(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // Finalizing frees the column's text, so it has to be copied into `out` before this.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

// Changes one letter of `key` in the table's key index, leaving the rows and the page structure
// sound: the quick check passes, the full check does not, and an upsert of the key would add a
// second row.
inline void DamageIndexEntry(const std::string& path, const std::string& key) {
    // SQLite gives this name to the index behind the TEXT primary key of a table called prefs.
    // Without such a table the query returns nothing and stoi throws.
    const int root = std::stoi(QueryText(path, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'"));
    const int pageSize = std::stoi(QueryText(path, "PRAGMA page_size"));
    std::string bytes = ReadBytes(path);
    // Pages count from 1: root 3 with pages of 4096 bytes starts the search at byte 8192. Starting
    // at the index's root passes over the copy of the key in the table's row on an earlier page.
    const std::size_t at = bytes.find(key, static_cast<std::size_t>(root - 1) * pageSize);
    ASSERT_NE(at, std::string::npos);
    // Flips the case of an ASCII letter, so CoinsNum becomes CoinsNuM. The length is unchanged,
    // which keeps the record and page layout valid.
    bytes[at + key.size() - 1] ^= 0x20;
    WriteBytes(path, bytes);
    ASSERT_EQ(QueryText(path, "PRAGMA quick_check"), "ok");
}

// Has no closing semicolon; users append "; ..." to go on with more statements.
inline const std::string kOurTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN ('int','text')), "
    "value NOT NULL)";

// Our table with a value in it, then its definition replaced by `sql`, which SQLite itself would
// not have let anyone create.
inline void OurTableRedefined(const std::string& path, const std::string& sql) {
    // Doubles single quotes so the definition fits inside an SQL string literal: 'int' becomes
    // ''int''.
    std::string quoted;
    for (char c : sql) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    // The row goes in while the valid definition still holds. The connection keeps its parsed
    // schema after the update, so the new text is first parsed by whoever opens the file next.
    Sql(path, kOurTable + "; INSERT INTO prefs VALUES ('CoinsNum', 'int', 5); PRAGMA writable_schema = ON; "
                          "UPDATE sqlite_master SET sql = '" + quoted + "' WHERE name = 'prefs';");
}

// A database in rollback-journal mode left with a hot journal: another program's write cut short
// after it had changed pages of the file.
inline void HotJournal(const std::string& path) {
    // The transaction runs on a separate file, so that rolling it back later leaves the copies at
    // `path` untouched.
    const std::string source = path + ".source";
    Sql(source, "CREATE TABLE scores (n); INSERT INTO scores VALUES (1);");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
    // About 1 MB of inserts against a one-page cache forces changed pages into the file before any
    // commit, after their old contents went to the journal.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA cache_size = 1; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                           "FROM n WHERE i < 2000) INSERT INTO scores SELECT randomblob(500) FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Both files are copied while the transaction is open, as ROLLBACK would restore the one and
    // delete the other. SQLite finds the journal by its name, the database's path plus "-journal".
    WriteBytes(path, ReadBytes(source));
    WriteBytes(path + "-journal", ReadBytes(source + "-journal"));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::filesystem::remove(source);
    ASSERT_GT(ReadBytes(path + "-journal").size(), 512u);
}

struct ForeignFile {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* problem;  // part of the expected error
};

inline std::vector<ForeignFile> RefusedDatabases() {
    // The fixed seed gives the same bytes on every run. A prefix counts towards n: the 16-byte
    // header, its final zero byte included, is followed by 4080 random bytes.
    auto randomBytes = [](std::size_t n, std::string prefix = "") {
        std::mt19937 rng(7);
        while (prefix.size() < n) prefix += static_cast<char>(rng());
        return prefix;
    };
    // "Cannot be written" goes with inserts that fail to compile or a file opened read-only;
    // "refuses a value" goes with inserts that compile but fail when run.
    return {
        {"random bytes", [=](const std::string& p) { WriteBytes(p, randomBytes(4096)); }, "not an SQLite"},
        {"SQLite header then garbage",
         [=](const std::string& p) { WriteBytes(p, randomBytes(4096, std::string("SQLite format 3\0", 16))); }, ""},
        {"another program's database",
         [](const std::string& p) { Sql(p, "CREATE TABLE scores (name TEXT, points INT); INSERT INTO scores VALUES ('a', 1);"); },
         "no prefs table"},
        {"another program's database with an unsaved log",
         [](const std::string& p) {
             // The scores table lives in the -wal file left beside the database, so a check that
             // disturbed that log could lose the other program's data.
             Sql(p, "PRAGMA journal_mode = WAL; CREATE TABLE scores (n); INSERT INTO scores VALUES (1);", true);
         },
         "no prefs table"},
        {"another program's database with a hot journal", HotJournal, "cannot be read"},
        {"a view named prefs",
         [](const std::string& p) { Sql(p, "CREATE TABLE t (key, kind, value); CREATE VIEW prefs AS SELECT * FROM t;"); },
         "no prefs table"},
        {"prefs table of another shape",
         [](const std::string& p) { Sql(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES ('a', 1);"); },
         "other columns"},
        {"int row holding text",
         [](const std::string& p) {
             // The value column has no declared type, so SQLite stores '12' as text rather than
             // converting it to an integer.
             Sql(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL);"
                    "INSERT INTO prefs VALUES ('CoinsNum', 'int', '12');");
         },
         "key 'CoinsNum'"},
        {"key that is not text",
         [](const std::string& p) {
             // TEXT affinity leaves blobs alone, so the key stays a blob. The expected message
             // shows its unprintable bytes escaped.
             Sql(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL);"
                    "INSERT INTO prefs VALUES (CAST(X'436f696e730a01' AS BLOB), 'int', 12);");
         },
         "key 'Coins\\n\\x01' is stored as blob, not text"},
        {"row of an unknown kind",
         [](const std::string& p) {
             Sql(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL);"
                    "INSERT INTO prefs VALUES ('x', 'float', 1.5);");
         },
         "kind 'float'"},
        {"damaged key index",
         [](const std::string& p) {
             // CoinsNum goes in second, which is why the expected error names row 2.
             Sql(p, kOurTable + "; INSERT INTO prefs VALUES ('BestScore', 'int', 7), ('CoinsNum', 'int', 5);");
             DamageIndexEntry(p, "CoinsNum");
         },
         "is damaged (row 2 missing from index"},
        {"header asking for a newer writer",
         [](const std::string& p) {
             // The normal close moves the log into the main file, so the bytes read next are the
             // complete database.
             Sql(p, "PRAGMA journal_mode = WAL;" + kOurTable + "; INSERT INTO prefs VALUES ('CoinsNum', 'int', 5);");
             std::string bytes = ReadBytes(p);
             bytes[18] = 3;  // SQLite then only reads the file
             WriteBytes(p, bytes);
         },
         "cannot be written (attempt to write a readonly database)"},
        {"constraint calling an unknown function",
         [](const std::string& p) {
             OurTableRedefined(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK "
                                  "(nosuch(kind)), value NOT NULL)");
         },
         "its prefs table cannot be written: unknown function: nosuch()"},
        {"column of an unknown collation",
         [](const std::string& p) {
             OurTableRedefined(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL COLLATE "
                                  "nosuch CHECK (kind IN ('int','text')), value NOT NULL)");
         },
         "its prefs table cannot be written: no such collation sequence: nosuch"},
        {"hidden column computed by an unknown function",
         [](const std::string& p) {
             OurTableRedefined(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK "
                                  "(kind IN ('int','text')), value NOT NULL, extra AS (nosuch(value)))");
         },
         "its prefs table cannot be written"},
        {"trigger calling an unknown function",
         [](const std::string& p) {
             // SQLite does not resolve functions in a trigger's body at creation, so plain SQL can
             // make this one. The error comes when an insert is compiled.
             Sql(p, kOurTable + "; CREATE TRIGGER t AFTER INSERT ON prefs BEGIN SELECT nosuch(); END;");
         },
         "its prefs table cannot be written: no such function: nosuch"},
        {"constraint refusing one of the kinds",
         [](const std::string& p) {
             // The stored text row is valid and inserting another works; only writing an 'int' row
             // shows the fault.
             Sql(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN ('tex','text')), "
                    "value NOT NULL); INSERT INTO prefs VALUES ('OperateMode', 'text', 'TwoHand');");
         },
         "its prefs table refuses a value: CHECK constraint failed"},
        {"trigger that aborts every write",
         [](const std::string& p) {
             Sql(p, kOurTable + "; CREATE TRIGGER t BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'read only'); END;");
         },
         "its prefs table refuses a value: read only"},
        {"unique index on the values",
         [](const std::string& p) {
             // Another key with the value 0 collides with BestScore, while a different value would
             // go in.
             Sql(p, kOurTable + "; CREATE UNIQUE INDEX v ON prefs (value); INSERT INTO prefs VALUES ('BestScore', 'int', 0);");
         },
         "its prefs table refuses a value: UNIQUE constraint failed: prefs.value"},
        {"schema that does not parse",
         [](const std::string& p) { OurTableRedefined(p, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind"); },
         "malformed database schema"},
        {"a directory", [](const std::string& p) { std::filesystem::create_directory(p); }, "not a regular file"},
    };
}

}  // namespace prefs_test
