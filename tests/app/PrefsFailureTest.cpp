// The program with a preference database it cannot use as it should: refused at the start with
// nothing written, or failing to save during the run, which then fails once it ends.
#include <fcntl.h>
#include <signal.h>

#include <chrono>
#include <climits>
#include <functional>
#include <map>
#include <thread>

#include "ProgramRunner.h"
#include "SqliteWriteLock.h"
#include "engine/prefs/RefusedDatabases.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The two dates are consecutive days, so a run on the second can earn another daily bonus and
// extend the log-in streak. The last-log-in checks below read them back as 20261223 and 20261224.
constexpr const char* kDayOne = "2026-12-23T10:00:00";
constexpr const char* kDayTwo = "2026-12-24T10:00:00";
// A press at 0.5 s and its release at 0.55 s, which collect the daily bonus. From an empty
// database the first day leaves 40 coins, and the second day brings the balance to 100.
constexpr const char* kCollectBonus = R"({"at": 0.5, "down": [60, 1250]}
{"at": 0.55, "up": true}
)";
// The text primary key makes SQLite build the automatic index sqlite_autoindex_prefs_1, which the
// damaged index case looks up by that name.
constexpr const char* kOurTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN ('int','text')), "
    "value NOT NULL);";

// Returns void because ASSERT_EQ needs that, and a failed assertion leaves only this helper, not
// the test that called it. Closing the last connection to a WAL database normally folds the log
// into the main file and removes the files beside it, so the tests can then work on the database's
// bytes alone.
void Sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// A file that does not exist reads as an empty string, so a test may poll an output before the
// program has created it.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts newlines, so a last line that is still being written is not counted yet.
int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

class PrefsFailure : public ProgramRun {
protected:
    // With --dump-every 1 each frame adds a line to the dump, so its line count shows how far a
    // run has got. The date comes from --now, which makes the bonus independent of the real clock.
    std::string Args(const std::string& now, double seconds) const {
        return "--headless --seconds " + std::to_string(seconds) + " --prefs " + P("prefs.db") + " --script " +
               P("script.jsonl") + " --dump " + P("dump.jsonl") + " --dump-every 1 --now " + now;
    }
    Outcome Play(const std::string& now, double seconds = 1) {
        Write(P("script.jsonl"), kCollectBonus);
        return Run(Args(now, seconds));
    }
};

// Every reason the store has to refuse a file, through the program: the file, its log and its
// journal stay byte for byte as they were, and nothing lies beside it that did not. (The log's
// index is shared memory that any reader writes to, so only its presence is compared.)
TEST_F(PrefsFailure, DatabasesThatCannotBeUsedAreRefusedWithNothingWritten) {
    const char* const suffixes[] = {"", "-wal", "-shm", "-journal", "-lock"};
    int n = 0;
    for (const prefs_test::ForeignFile& c : prefs_test::RefusedDatabases()) {
        SCOPED_TRACE(c.name);
        const std::string db = P("refused" + std::to_string(n++) + ".db");
        fs::remove(P("dump.jsonl"));
        c.make(db);
        std::map<std::string, std::string> before;
        for (const char* suffix : suffixes)
            if (fs::exists(db + suffix)) before[suffix] = prefs_test::ReadBytes(db + suffix);

        Write(P("script.jsonl"), kCollectBonus);
        Outcome r = Run("--headless --seconds 1 --prefs " + db + " --script " + P("script.jsonl") + " --dump " +
                        P("dump.jsonl") + " --now " + kDayOne);
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_EQ(LineCount(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(db), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.problem), std::string::npos) << r.err;
        for (const char* suffix : suffixes) {
            SCOPED_TRACE(suffix);
            EXPECT_EQ(fs::exists(db + suffix), before.count(suffix) == 1);
            if (before.count(suffix) && std::string_view(suffix) != "-shm") {
                EXPECT_TRUE(prefs_test::ReadBytes(db + suffix) == before[suffix]) << "changed";
            }
        }
        EXPECT_FALSE(fs::exists(P("dump.jsonl"))) << "an output was created before the refusal";
    }
}

TEST_F(PrefsFailure, ARunThatCannotSaveFailsOnceAndKeepsWhatWasSavedBefore) {
    ASSERT_EQ(Play(kDayOne).code, 0);
    ASSERT_EQ(PrefValue("CoinsNum"), "40");
    Outcome r;
    {
        SqliteWriteLock lock(P("prefs.db"));
        ASSERT_TRUE(lock.held());
        r = Play(kDayTwo, 2);
    }
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_NE(r.err.find(P("prefs.db")), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("database is locked"), std::string::npos) << r.err;
    auto snaps = Lines(P("dump.jsonl"));
    ASSERT_FALSE(snaps.empty());
    EXPECT_EQ(snaps.back()["frame"], 120) << "the frames went on";
    EXPECT_EQ(snaps.back()["coins"], 100) << "the game went on with the day's bonus";
    EXPECT_EQ(PrefValue("CoinsNum"), "40") << "what was saved before stands";
    EXPECT_EQ(PrefValue("LastLogIn"), "20261223");
}

TEST_F(PrefsFailure, ALockThatGoesAwayDuringTheRunLosesNothing) {
    ASSERT_EQ(Play(kDayOne).code, 0);
    Write(P("script.jsonl"), kCollectBonus);
    SqliteWriteLock lock(P("prefs.db"));
    ASSERT_TRUE(lock.held());
    const std::string errFile = P("stderr.txt");
    const std::string cmd = std::string(PURSUIT_BINARY) + " " + Args(kDayTwo, 60) + " 2>'" + errFile + "' >/dev/null";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Past the bonus (frame 34), while the frames go on, the other program lets go.
    for (int wait = 0; wait < 5000 && LineCount(Bytes(P("dump.jsonl"))) < 60; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    lock.Release();
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Bytes(errFile);
    EXPECT_EQ(Bytes(errFile), "");
    auto snaps = Lines(P("dump.jsonl"));
    ASSERT_FALSE(snaps.empty());
    EXPECT_EQ(snaps.back()["coins"], 100);
    EXPECT_EQ(PrefValue("CoinsNum"), "100");
    EXPECT_EQ(PrefValue("LastLogIn"), "20261224");
    EXPECT_EQ(PrefValue("ConsecutiveLogInNum"), "2");
}

// Two games on one database would overwrite each other's wallet: the second is refused at the
// start, the first plays on and saves, and once it has ended, killed or not, the next one starts.
TEST_F(PrefsFailure, ASecondProgramOnTheSameDatabaseIsRefusedAndTheFirstPlaysOn) {
    Write(P("script.jsonl"), kCollectBonus);
    const std::string first = std::string(PURSUIT_BINARY) + " --headless --seconds 3600 --prefs " + P("prefs.db") +
                              " --script " + P("script.jsonl") + " --dump " + P("first.jsonl") +
                              " --dump-every 60 --now " + kDayOne + " 2>" + P("first.err");
    auto start = [&] {
        // The last round's snapshots would pass the wait below before this round's first runs.
        fs::remove(P("first.jsonl"));
        pid_t child = fork();
        if (child == 0) {
            execl("/bin/sh", "sh", "-c", ("exec " + first).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Past the day's bonus (frame 34), well before the end. A loaded machine can take seconds to
        // get there; the second program must not start before the first holds the database.
        for (int wait = 0; wait < 60000 && LineCount(Bytes(P("first.jsonl"))) < 2; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (LineCount(Bytes(P("first.jsonl"))) >= 2) return child;
        ::kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return pid_t(-1);
    };
    for (bool kill : {false, true}) {
        SCOPED_TRACE(kill ? "first killed" : "first ends");
        const pid_t child = start();
        ASSERT_GT(child, 0);
        Outcome second = Run("--headless --frames 2 --prefs " + P("prefs.db") + " --dump " + P("second.jsonl"));
        EXPECT_EQ(second.code, 2) << second.err;
        EXPECT_EQ(LineCount(second.err), 1) << second.err;
        EXPECT_NE(second.err.find("'" + P("prefs.db") + "' is in use by another program"), std::string::npos)
            << second.err;
        EXPECT_FALSE(fs::exists(P("second.jsonl")));
        if (kill) ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (!kill) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Bytes(P("first.err"));
            EXPECT_EQ(Bytes(P("first.err")), "");
            EXPECT_EQ(PrefValue("CoinsNum"), "40") << "the first saved its bonus";
        }
        Outcome next = Run("--headless --frames 2 --prefs " + P("prefs.db"));
        EXPECT_EQ(next.code, 0) << next.err;
    }
}

TEST_F(PrefsFailure, CoinsStoredBeyondTheLimitReadAsTheLargestBalanceAndStayThere) {
    // 5000000000 does not fit a 32-bit int, whose largest value is 2147483647. The run must clamp
    // it on reading and leave it there when the bonus is added.
    Sql(P("prefs.db"), std::string("PRAGMA journal_mode = WAL;") + kOurTable +
                           "INSERT INTO prefs VALUES ('CoinsNum', 'int', 5000000000);");
    Outcome r = Play(kDayOne);
    EXPECT_EQ(r.code, 0) << r.err;
    auto snaps = Lines(P("dump.jsonl"));
    ASSERT_FALSE(snaps.empty());
    EXPECT_EQ(snaps.front()["coins"], INT_MAX);
    EXPECT_EQ(snaps.back()["coins"], INT_MAX) << "the day's bonus does not wrap it";
    EXPECT_EQ(PrefValue("CoinsNum"), std::to_string(INT_MAX));
}

}  // namespace
