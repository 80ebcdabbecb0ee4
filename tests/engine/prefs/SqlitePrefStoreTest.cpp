/*
 * Drives the preference store against real SQLite files and checks the results twice over, through
 * the store's own getters and through independent connections that read the file. Each test works
 * in its own temporary directory, and a typical path is open, set, commit, close, reopen and
 * compare. Failures are staged from outside: a second connection holds a lock or a snapshot, a
 * forked child is killed or keeps a database open, or files are removed or made unwritable. A
 * store has to be closed before the same database is opened by another one, so the tests end a
 * scope or reset the pointer before they reopen.
 */
#include "engine/prefs/SqlitePrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/RefusedDatabases.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::SqlitePrefStore;

namespace {

using prefs_test::QueryText;
using prefs_test::ReadBytes;
using prefs_test::Sql;
using prefs_test::WriteBytes;

class SqlitePrefStoreTest : public ::testing::Test {
protected:
    // mkdtemp replaces the X's inside the buffer it is given, so the pattern has to be a writable
    // string and holds the real name only after the call.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // The error_code overloads keep a file system error during cleanup from being thrown out
        // of the teardown.
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    // Opens a store that is expected to open, and also requires that success leaves the error text
    // empty. EXPECT_TRUE does not end the test, so a failed open still returns null; that is why
    // ASSERT_TRUE(store) follows in the tests before the pointer is used.
    std::unique_ptr<SqlitePrefStore> OpenOk(const std::string& path) {
        std::string error;
        auto store = SqlitePrefStore::Open(path, error);
        EXPECT_TRUE(store) << error;
        EXPECT_EQ(error, "");
        return store;
    }

    std::string dir;
};

TEST_F(SqlitePrefStoreTest, ValuesOfBothKindsSurviveReopen) {
    // None of the three directories exists, so the open has to create the whole chain before it
    // can create the file.
    std::string path = dir + "/not/yet/there/prefs.db";
    // Longer than the largest SQLite page (65536 bytes), so the value cannot fit in a single page.
    std::string big(100000, 'z');
    {
        auto store = OpenOk(path);
        ASSERT_TRUE(store);
        store->SetInt("zero", 0);
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetString("empty", "");
        store->SetString("chinese", "开始游戏");
        store->SetString("big", big);
        // Committed as a number first, so that the second commit has to change both kind and value
        // of a row already in the file, not just a value still waiting in memory.
        store->SetInt("switched", 5);
        ASSERT_TRUE(store->Commit());
        store->SetString("switched", "now text");
        ASSERT_TRUE(store->Commit());
        store->SetInt("uncommitted", 9);  // written when the store closes
    }
    // SQLite keeps the text of the CREATE statement, so this compares the schema literally: even a
    // changed space or column constraint fails here.
    EXPECT_EQ(QueryText(path, "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
              "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN ('int','text')), "
              "value NOT NULL)");
    // WAL mode is recorded in the database file, so it outlasts the connection that set it.
    EXPECT_EQ(QueryText(path, "PRAGMA journal_mode"), "wal");
    // The value column has no declared type and so converts nothing: typeof shows the type the
    // store really wrote, which has to agree with the kind column.
    EXPECT_EQ(QueryText(path, "SELECT kind || ':' || typeof(value) FROM prefs WHERE key = 'max'"), "int:integer");
    EXPECT_EQ(QueryText(path, "SELECT kind || ':' || typeof(value) FROM prefs WHERE key = 'switched'"), "text:text");

    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    // The default differs from the stored value on purpose: 7 would come back if a stored zero
    // were taken for a missing key. The empty string below is told apart from a missing key in the
    // same way.
    EXPECT_EQ(store->GetInt("zero", 7), 0);
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("chinese"), "开始游戏");
    EXPECT_EQ(store->GetString("big"), big);
    EXPECT_EQ(store->GetString("switched"), "now text");
    // The key now holds text, so an integer read gives the caller's default and no trace of the
    // old 5.
    EXPECT_EQ(store->GetInt("switched", -3), -3);
    EXPECT_EQ(store->GetInt("uncommitted"), 9);
    EXPECT_FALSE(store->HasKey("never"));
}

TEST_F(SqlitePrefStoreTest, ReadsSeeSetsBeforeCommitAndWrongKindReadsDefault) {
    auto store = OpenOk(dir + "/prefs.db");
    ASSERT_TRUE(store);
    store->SetInt("CoinsNum", 10);
    // A read between two sets sees the uncommitted 10, so the sum is 15; reading only committed
    // data would give 0 + 5.
    store->SetInt("CoinsNum", store->GetInt("CoinsNum") + 5);
    store->SetString("OperateMode", "TwoHand");
    EXPECT_EQ(store->GetInt("CoinsNum"), 15);
    EXPECT_EQ(store->GetString("OperateMode", "OneHand"), "TwoHand");
    // A value of the other kind is not converted: 15 is not returned as the text "15", and text
    // read as a number gives the default.
    EXPECT_EQ(store->GetString("CoinsNum", "none"), "none");
    EXPECT_EQ(store->GetInt("OperateMode", -1), -1);
    EXPECT_FALSE(store->HasKey("coinsnum")) << "keys compare with case";
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(store->GetInt("CoinsNum"), 15);
}

TEST_F(SqlitePrefStoreTest, KeysWithQuotesAndOddCharactersRoundTrip) {
    // The zero-byte key needs its explicit length, 3 + 1 + 6 = 10 bytes, because a string built
    // from a plain literal would end at the zero.
    const std::vector<std::string> keys = {
        "it's",  "\"quoted\"", "a'); DROP TABLE prefs; --", "", "challenge?tag=current", "ключ 键",
        "tab\tand\nnewline", std::string("nul\0inside", 10), "%s%n", "trailing space ",
    };
    std::string path = dir + "/prefs.db";
    {
        auto store = OpenOk(path);
        ASSERT_TRUE(store);
        // Values run from 100 to 109, one per key, so two keys that were mixed up or merged show
        // as a wrong number.
        for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 100);
        ASSERT_TRUE(store->Commit());
    }
    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i) + 100) << i;
    EXPECT_FALSE(store->HasKey("nul")) << "a key is not cut at a zero byte";
    // Ten rows prove that no two keys fell together, and that the table outlived the key
    // containing DROP TABLE.
    EXPECT_EQ(QueryText(path, "SELECT count(*) FROM prefs"), std::to_string(keys.size()));
}

// A child commits in an endless loop and reports each finished commit through a pipe; the parent
// kills it and checks that everything reported is in the file. SIGKILL cannot be caught, so no
// destructor or closing commit can help the child.
TEST_F(SqlitePrefStoreTest, EveryAcknowledgedCommitSurvivesSigkill) {
    const std::string payload(3000, 'p');
    for (int round = 0; round < 3; ++round) {
        std::string path = dir + "/kill" + std::to_string(round) + ".db";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child leaves only through _exit or the signal, so it never runs the parent's test
        // code or exit handlers. Codes 3, 4 and 5 tell a failed open, commit and report apart.
        if (child == 0) {
            close(fds[0]);
            std::string error;
            auto store = SqlitePrefStore::Open(path, error);
            if (!store) _exit(3);
            for (int i = 0;; ++i) {
                store->SetInt("step", i);
                store->SetInt("k" + std::to_string(i), i);
                // Fifty keys are rewritten in turn, so step 50 overwrites the text of step 0,
                // while the k keys grow by one per step. Commits thus mix inserts with updates of
                // larger values.
                store->SetString("t" + std::to_string(i % 50), payload + std::to_string(i));
                if (!store->Commit()) _exit(4);
                // The report comes strictly after the commit succeeded; sent earlier, it would
                // promise a step that the kill could still lose.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(5);
            }
        }
        // The parent must drop its copy of the write end, or the pipe would stay open after the
        // child's death and the draining loop below would block forever.
        close(fds[1]);
        int acked = -1;
        int value = 0;
        // The rounds kill after step 200, 1100 and 2000, so the database and its log are at
        // different sizes when the child dies.
        const int killAfter = 200 + round * 900;
        while (acked < killAfter && read(fds[0], &value, sizeof value) == sizeof value) acked = value;
        // Reports sent before the kill may still sit in the pipe. The loop after this drains them
        // until end of file, so acked becomes the last commit that was really reported.
        kill(child, SIGKILL);
        while (read(fds[0], &value, sizeof value) == sizeof value) acked = value;
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        // A child that ended through _exit had failed on its own, and the rest of the round would
        // then prove nothing about a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself with code " << WEXITSTATUS(status);
        ASSERT_GE(acked, killAfter);

        auto store = OpenOk(path);
        ASSERT_TRUE(store);
        // The child may have finished one more commit than it could report.
        int step = store->GetInt("step", -1);
        EXPECT_TRUE(step == acked || step == acked + 1) << step << " after ack " << acked;
        int missing = 0;
        // Each comparison adds 0 or 1, giving one count instead of up to thousands of separate
        // failures.
        for (int i = 0; i <= acked; ++i) missing += store->GetInt("k" + std::to_string(i), -1) != i;
        EXPECT_EQ(missing, 0);
        // Only the last 50 steps still own their text key. With step = 1100 the loop covers 1051
        // to 1100, which are keys t1 to t49 and then t0.
        for (int i = std::max(0, step - 49); i <= step; ++i)
            EXPECT_EQ(store->GetString("t" + std::to_string(i % 50)), payload + std::to_string(i));
    }
}

// Every refused kind of file goes through both Check and Open, and afterwards the file and its
// side files must be as they were. The comparison covers bytes for the database, log and journal,
// but only presence for the index.
TEST_F(SqlitePrefStoreTest, RejectsFilesThatAreNotPreferenceDatabasesAndLeavesThemAlone) {
    const std::vector<prefs_test::ForeignFile> cases = prefs_test::RefusedDatabases();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir + "/foreign" + std::to_string(n++) + ".db";
        c.make(path);
        const std::string before = ReadBytes(path);
        // An empty result stands for an absent file here: the checks below expect a log or journal
        // to exist exactly when its earlier bytes were not empty.
        const std::string logBefore = ReadBytes(path + "-wal");
        const std::string journalBefore = ReadBytes(path + "-journal");
        const bool hadIndex = fs::exists(path + "-shm");

        std::string checked;
        EXPECT_FALSE(SqlitePrefStore::Check(path, checked));
        std::string error;
        auto store = SqlitePrefStore::Open(path, error);
        EXPECT_FALSE(store);
        // Both calls must give the same text, so a caller that checks first shows the same reason
        // the open would give.
        EXPECT_EQ(checked, error) << "the check refuses what the open refuses";
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Compared inside EXPECT_TRUE so that a failure prints the short message and not the
        // binary contents of two files.
        EXPECT_TRUE(ReadBytes(path) == before) << "the file was changed";
        EXPECT_TRUE(ReadBytes(path + "-wal") == logBefore) << "the log was changed";
        EXPECT_EQ(fs::exists(path + "-wal"), !logBefore.empty()) << "a log was left beside it";
        EXPECT_EQ(fs::exists(path + "-shm"), hadIndex) << "an index was left beside it";
        EXPECT_TRUE(ReadBytes(path + "-journal") == journalBefore) << "the journal was changed";
        EXPECT_EQ(fs::exists(path + "-journal"), !journalBefore.empty()) << "a journal was left beside it";
        EXPECT_FALSE(fs::exists(path + "-lock")) << "a lock file was left beside it";
    }
}

TEST_F(SqlitePrefStoreTest, ZeroLengthSchemaLessAndCutShortNewFilesAreTakenAsNew) {
    std::string zero = dir + "/zero.db";
    WriteBytes(zero, "");
    std::string schemaLess = dir + "/schemaless.db";
    Sql(schemaLess, "PRAGMA user_version = 3;");  // a valid database with no table
    ASSERT_GT(fs::file_size(schemaLess), 0u);
    // A first start killed while it switched the new file to the log: page 1 written, and beside it
    // the hot journal of a file that had no pages (as such a kill leaves them).
    std::string cutShort = dir + "/cutshort.db";
    Sql(cutShort, "PRAGMA user_version = 1;");
    // Only the first 28 of the 512 bytes are filled in below; the rest stay zero.
    std::string journal(512, '\0');
    const unsigned char header[28] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7, 0, 0, 0, 0, 0x41, 0x31,
                                      0x6b, 0xc7, 0,    0,    0,    0,    0,    0,    2, 0, 0, 0, 0x10, 0};
    std::memcpy(journal.data(), header, sizeof header);
    WriteBytes(cutShort + "-journal", journal);
    // Each file must not only open but also take a commit and give it back after a reopen, which
    // shows that the table was created in it.
    for (const std::string& path : {zero, schemaLess, cutShort}) {
        SCOPED_TRACE(path);
        {
            auto store = OpenOk(path);
            ASSERT_TRUE(store);
            store->SetString("LastLogIn", "20240102");
            ASSERT_TRUE(store->Commit());
        }
        auto store = OpenOk(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetString("LastLogIn"), "20240102");
    }
}

TEST_F(SqlitePrefStoreTest, UnwritableLocationsAreRejectedWithThePath) {
    std::string plain = dir + "/plain.txt";
    WriteBytes(plain, "not a directory");
    // A regular file stands where a directory is needed, once as the direct parent and once
    // further up, so neither the database nor its directories can be created.
    for (const std::string& path : {plain + "/prefs.db", plain + "/deeper/prefs.db"}) {
        std::string error;
        EXPECT_FALSE(SqlitePrefStore::Open(path, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    EXPECT_EQ(ReadBytes(plain), "not a directory");

    std::string error;
    // SQLite itself accepts an empty name and opens a temporary database that is deleted on close,
    // so values would be lost silently unless the store refuses the name.
    EXPECT_FALSE(SqlitePrefStore::Open("", error));
    EXPECT_NE(error, "");

    // Root can write regardless of the mode bits. The skip ends the test here, after the checks
    // above have already run.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    std::string locked = dir + "/locked";
    fs::create_directory(locked);
    std::string existing = locked + "/prefs.db";
    { OpenOk(existing)->SetInt("a", 1); }
    std::string before = ReadBytes(existing);
    // Only the directory loses its write permission. The existing database stays writable itself,
    // but its log and index can no longer be created beside it, so that open has to fail as well.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    for (const std::string& path : {existing, locked + "/new.db"}) {
        EXPECT_FALSE(SqlitePrefStore::Open(path, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    EXPECT_FALSE(fs::exists(locked + "/new.db"));
    EXPECT_TRUE(ReadBytes(existing) == before);
}

TEST_F(SqlitePrefStoreTest, FailedCommitKeepsValuesAndRetriesThem) {
    std::string path = dir + "/prefs.db";
    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    store->SetInt("CoinsNum", 1);
    ASSERT_TRUE(store->Commit());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the single write lock at once. In WAL mode readers are not blocked by
    // it, which is why the query further down still works.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("CoinsNum", 2);
    store->SetString("OperateMode", "TwoHand");
    // Three failures in a row stand for three frames: each keeps the values pending and stays
    // silent, so a long lock does not fill the log.
    for (int frame = 0; frame < 3; ++frame) {
        LogCapture log;
        EXPECT_FALSE(store->Commit());
        EXPECT_TRUE(log.Entries().empty()) << "the end of the run reports it, once";
    }
    EXPECT_EQ(store->Failure(), "database is locked");
    // Pending values are counted per key, not per attempt: two keys stay 2 after three failed
    // commits.
    EXPECT_EQ(store->PendingCount(), 2u);
    EXPECT_EQ(store->UnsavedReport(),
              "Preference database '" + path + "' could not be written: 2 changed values not saved (database is locked)");
    EXPECT_EQ(store->GetInt("CoinsNum"), 2);
    EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'CoinsNum'"), "1") << "the last commit stands";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Nothing was set since the failures, so this commit can only succeed by writing the values
    // that were kept.
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->Failure(), "");
    EXPECT_EQ(store->UnsavedReport(), "");
    // The old store has to go before the new one opens, because assigning directly would open the
    // second while the first still holds the database.
    store.reset();
    store = OpenOk(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("CoinsNum"), 2);
    EXPECT_EQ(store->GetString("OperateMode"), "TwoHand");
}

TEST_F(SqlitePrefStoreTest, CommitToARemovedFileFails) {
    std::string path = dir + "/prefs.db";
    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    // On POSIX an open file can be unlinked and still be written through its descriptor, so writes
    // could appear to succeed while the data is lost. The commit has to notice that the path no
    // longer leads to the file.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
    store->SetInt("BestScore", 300);
    EXPECT_FALSE(store->Commit());
    EXPECT_FALSE(store->Flush(10)) << "still pending, still failing";
    EXPECT_EQ(store->Failure(), "the file was removed or replaced");
    EXPECT_NE(store->UnsavedReport().find(path), std::string::npos);
    EXPECT_EQ(store->GetInt("BestScore"), 300);
    // Closes the store with a value still pending and its file gone, a path that has to end
    // without a crash.
    store.reset();
}

TEST_F(SqlitePrefStoreTest, LogIsCopiedIntoTheFileInTheBackground) {
    std::string path = dir + "/prefs.db";
    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    const std::string payload(16000, 'c');
    // About 2 MB of log, more than the length at which a checkpoint is asked for.
    for (int frame = 0; frame < 300; ++frame) {
        // Only 20 keys are reused, so the live data stays near 20 * 16000 = 320000 bytes while
        // every commit adds its changes to the log.
        store->SetString("blob" + std::to_string(frame % 20), payload + std::to_string(frame));
        ASSERT_TRUE(store->Commit());
    }
    // The twenty values reach the database file itself only through a checkpoint.
    // The file grows while a checkpoint copies, before the checkpoint counts as run.
    bool copied = false;
    // The checkpoint runs in the background, so the test polls for up to 500 * 10 ms, about 5
    // seconds, and stops as soon as both conditions hold.
    for (int wait = 0; wait < 500 && !copied; ++wait) {
        copied = fs::file_size(path) > 20 * payload.size() && store->CheckpointsRun() > 0;
        if (!copied) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(copied) << "file " << fs::file_size(path) << " bytes, log " << fs::file_size(path + "-wal")
                        << ", checkpoints " << store->CheckpointsRun();
    store.reset();
    EXPECT_FALSE(fs::exists(path + "-wal")) << "the log is folded in when the store closes";
}

// A new best score at every point, one page of log per commit, while the log cannot be copied
// back and started again (here another program reads an older snapshot; in a headless run the
// next commit comes before a checkpoint ends): asking for a checkpoint at every commit ran one,
// with its syncs, per commit. They are asked for once per 256 pages of new log instead.
TEST_F(SqlitePrefStoreTest, ACheckpointIsAskedForPer256PagesOfLogNotPerCommit) {
    const std::string path = dir + "/prefs.db";
    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    store->SetInt("LoopDriveBestScore", 0);
    ASSERT_TRUE(store->Commit());
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &reader), SQLITE_OK);
    // BEGIN alone takes no snapshot; the SELECT does. The transaction is left open, so the log
    // cannot be started again and keeps growing through all the commits.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM prefs;", nullptr, nullptr, nullptr), SQLITE_OK);
    constexpr int kCommits = 600;
    for (int i = 1; i <= kCommits; ++i) {
        store->SetInt("LoopDriveBestScore", i);
        ASSERT_TRUE(store->Commit());
        std::this_thread::sleep_for(std::chrono::microseconds(200));  // time for a checkpoint to run
    }
    // The last request may still be in progress when the commits end, so the lower bound is
    // checked only after a wait.
    for (int wait = 0; wait < 500 && store->CheckpointsRun() == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(store->CheckpointsRun(), 1);
    // The limit is 600 / 256 + 1 = 3 with integer division, against up to 600 if every commit
    // asked for one.
    EXPECT_LE(store->CheckpointsRun(), kCommits / 256 + 1);
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
}

TEST_F(SqlitePrefStoreTest, StoredNumbersBeyond32BitsReadSaturatedAndStayUntilSet) {
    std::string path = dir + "/prefs.db";
    // The rows are written by plain SQL because SetInt takes an int and could not store such
    // numbers. 4294967296 is 2^32, which cutting to 32 bits would turn into 0 instead of INT_MAX.
    Sql(path,
        "PRAGMA journal_mode = WAL;"
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN ('int','text')), "
        "value NOT NULL);"
        "INSERT INTO prefs VALUES ('CoinsNum', 'int', 5000000000), ('Low', 'int', -9223372036854775808),"
        "('Max', 'int', 2147483647), ('Rewritten', 'int', 4294967296);");
    {
        auto store = OpenOk(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("CoinsNum"), INT_MAX);
        EXPECT_EQ(store->GetInt("Low"), INT_MIN);
        EXPECT_EQ(store->GetInt("Max"), INT_MAX);
        store->SetInt("Max", INT_MAX);        // as stored: no write
        store->SetInt("Rewritten", INT_MAX);  // reads the same, but the file holds another number
        // Only "Rewritten" is pending. The store has to compare with the number in the file, not
        // with the saturated value a read returns, or this set would be dropped as unchanged.
        EXPECT_EQ(store->PendingCount(), 1u);
        // The sum stops at INT_MAX instead of wrapping to a negative number, and the result
        // replaces the stored 5000000000, as the query below shows.
        EXPECT_EQ(store->AddInt("CoinsNum", 40), INT_MAX);
        ASSERT_TRUE(store->Commit());
    }
    EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'Rewritten'"), "2147483647");
    EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'CoinsNum'"), "2147483647");
    EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'Low'"), "-9223372036854775808") << "read, not rewritten";
}

TEST_F(SqlitePrefStoreTest, OpensWhileAnotherProgramWritesAndSavesOnceItIsDone) {
    std::string path = dir + "/prefs.db";
    { OpenOk(path)->SetInt("CoinsNum", 1); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // The lock is held before Check and Open run, so both have to manage with reading alone; only
    // the commit needs the lock and fails until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::string error;
    EXPECT_TRUE(SqlitePrefStore::Check(path, error)) << error;
    auto store = OpenOk(path);
    ASSERT_TRUE(store);
    store->SetInt("CoinsNum", 2);
    EXPECT_FALSE(store->Commit());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'CoinsNum'"), "2");
}

// The files beside a database another program has open are that program's, even when we refuse
// the database: here a WAL database of another shape, held open by a second process that
// created its log and index after we looked.
TEST_F(SqlitePrefStoreTest, ARefusedDatabaseKeepsTheSideFilesOfAProgramThatHasItOpen) {
    std::string path = dir + "/theirs.db";
    Sql(path, "PRAGMA journal_mode = WAL; CREATE TABLE scores (n); INSERT INTO scores VALUES (1);");
    // Confirms that the closing connection removed its log, so the side files found later can only
    // come from the child.
    ASSERT_FALSE(fs::exists(path + "-wal"));
    // Two pipes order the processes: the child reports on the first that it has the database open,
    // and the parent ends the child's wait by closing the second.
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // If the child kept this write end, its own copy would hold the pipe open and its read
        // below would never see end of file.
        close(done[1]);
        sqlite3* db = nullptr;
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) _exit(3);
        // Opening is lazy in SQLite; the first read is what creates the log and index beside the
        // file.
        if (sqlite3_exec(db, "SELECT count(*) FROM scores", nullptr, nullptr, nullptr) != SQLITE_OK) _exit(4);
        char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(5);
        if (read(done[0], &byte, 1) < 0) _exit(6);  // until the parent closes its end
        sqlite3_close(db);
        _exit(0);
    }
    // With the parent's copy closed, a child that dies early gives end of file, and the read below
    // fails instead of hanging.
    close(ready[1]);
    close(done[0]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_TRUE(fs::exists(path + "-wal") && fs::exists(path + "-shm"));

    std::string error;
    EXPECT_FALSE(SqlitePrefStore::Open(path, error));
    EXPECT_NE(error.find("no prefs table"), std::string::npos) << error;
    EXPECT_TRUE(fs::exists(path + "-wal"));
    EXPECT_TRUE(fs::exists(path + "-shm"));
    // End of file releases the child, which then closes its database and exits with 0. This has to
    // come before waitpid, or both processes would wait for each other.
    close(done[1]);
    close(ready[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(SqlitePrefStoreTest, OneStoreAtATimeWritesADatabaseUnderAnyOfItsNames) {
    const std::string path = dir + "/prefs.db";
    const std::string link = dir + "/link.db";
    // The link is made before its target exists; opening the store by the real path then creates
    // the file it points to.
    fs::create_symlink(path, link);
    auto first = OpenOk(path);
    ASSERT_TRUE(first);
    first->SetInt("CoinsNum", 40);
    // The same name is refused as well as the link, so the store has to recognise the file itself
    // and not compare paths. The message quotes the name the caller used.
    for (const std::string& name : {path, link}) {
        SCOPED_TRACE(name);
        std::string checked, error;
        EXPECT_FALSE(SqlitePrefStore::Check(name, checked));
        EXPECT_FALSE(SqlitePrefStore::Open(name, error));
        EXPECT_EQ(checked, error);
        EXPECT_NE(error.find("'" + name + "' is in use by another program"), std::string::npos) << error;
    }
    EXPECT_TRUE(first->Commit()) << "the first store goes on";
    EXPECT_EQ(QueryText(path, "SELECT value FROM prefs WHERE key = 'CoinsNum'"), "40");
    // Closing the first store releases the database, after which the link is as good a name for it
    // as the path.
    first.reset();
    auto second = OpenOk(link);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetInt("CoinsNum"), 40);
}

}  // namespace
