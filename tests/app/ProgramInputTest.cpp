// Bad input tried from outside the program: every case is refused with exit 2 and one line on
// stderr, promptly, before the preference database or any output is touched.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ProgramRunner.h"

namespace fs = std::filesystem;

namespace {

// A file that is missing or cannot be opened reads as an empty string, so callers that need it to
// exist must check for that.
std::string Read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// True when the first newline is also the last character: "a\n" passes, "a" and "a\nb\n" do not.
// The empty check is needed because size() - 1 wraps to npos on an empty string, the same value
// find returns, and silence would pass as one line.
bool IsOneLine(const std::string& err) { return !err.empty() && err.find('\n') == err.size() - 1; }

class ProgramInput : public ProgramRun {
protected:
    void SetUp() override {
        // The base set-up comes first, before the test folder and its paths are used.
        ProgramRun::SetUp();
        // A database with progress in it, and outputs of earlier runs.
        Outcome first = Run("--headless --frames 2 --prefs " + P("prefs.db"));
        ASSERT_EQ(first.code, 0) << first.err;
        // Taken after the first run has ended, as the state that refused runs are compared with.
        prefsBytes = Read(P("prefs.db"));
        ASSERT_FALSE(prefsBytes.empty());
        Write(P("old.jsonl"), "an earlier run's lines\n");
        // A valid script, so a case that names it is refused for the clash of files and not for
        // its content.
        Write(P("ok.jsonl"), "{\"frame\": 1, \"quit\": true}\n");
        fs::create_directories(dir / "sub");
    }

    // Refused with exit 2 and one line holding `fragment`; nothing changed.
    void ExpectRefused(const std::string& args, const std::string& fragment) {
        SCOPED_TRACE(args);
        // The arguments pass through a shell, which some cases use to build text with printf.
        Outcome r = Run(args);
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_TRUE(IsOneLine(r.err)) << r.err;
        EXPECT_NE(r.err.find(fragment), std::string::npos) << r.err;
        // The files are compared after each refusal, so a change is reported under the arguments
        // that caused it. new.jsonl and fresh.db are never made by the set-up; if one exists, a
        // refused run created it.
        EXPECT_EQ(Read(P("prefs.db")), prefsBytes);
        EXPECT_EQ(Read(P("old.jsonl")), "an earlier run's lines\n");
        EXPECT_FALSE(fs::exists(P("new.jsonl")));
        EXPECT_FALSE(fs::exists(P("fresh.db")));
    }

    // Valid only while no accepted run has used the database since SetUp, so refusals must be
    // tested before any run that succeeds.
    std::string prefsBytes;
};

TEST_F(ProgramInput, AnOutputThatIsTheDatabaseOrAnotherOutputUnderAnyNameIsRefused) {
    // A hard link has a path of its own and nothing to resolve, so comparing path texts cannot
    // find it; the files themselves have to be compared.
    ASSERT_EQ(::link(P("prefs.db").c_str(), P("hard.jsonl").c_str()), 0);
    ASSERT_EQ(::symlink(P("prefs.db").c_str(), P("sym.jsonl").c_str()), 0);
    // A relative link target is resolved from the link's own folder, so from sub it needs the step
    // up to reach the database.
    ASSERT_EQ(::symlink("../prefs.db", P("sub/up.jsonl").c_str()), 0);
    ASSERT_EQ(::symlink("prefs.db", P("link.db").c_str()), 0);
    ASSERT_EQ(::link(P("old.jsonl").c_str(), P("old-too.jsonl").c_str()), 0);
    // The target does not exist yet, so there is no file to compare and the link has to be
    // followed by name.
    ASSERT_EQ(::symlink("fresh.db", P("dangling.jsonl").c_str()), 0);
    const std::string prefs = " --headless --frames 2 --prefs " + P("prefs.db");
    struct Case {
        std::string args;
        std::string fragment;
    };
    // The clash is tried with the link on either side, as the output and as the database. The wal,
    // journal and lock names count as taken even if no such file exists, and for link.db they are
    // those beside the real file, prefs.db.
    const Case cases[] = {
        {"--dump " + P("hard.jsonl") + prefs, "--prefs and --dump name the same file " + P("hard.jsonl")},
        {"--host-log " + P("sym.jsonl") + prefs, "--prefs and --host-log name the same file"},
        {"--record " + P("sub/up.jsonl") + prefs, "--prefs and --record name the same file"},
        {"--headless --frames 2 --prefs " + P("link.db") + " --dump " + P("prefs.db"), "--prefs and --dump name the same file"},
        {"--dump " + P("prefs.db-wal") + prefs, "(the database's wal file)"},
        {"--record " + P("prefs.db-lock") + prefs, "(the database's lock file)"},
        {"--headless --frames 2 --prefs " + P("link.db") + " --host-log " + P("prefs.db-journal"),
         "(the database's journal file)"},
        {"--dump " + P("old.jsonl") + " --host-log " + P("old-too.jsonl") + prefs,
         "--dump and --host-log name the same file"},
        {"--dump " + P("old.jsonl") + " --record " + P("sub/../old.jsonl") + prefs, "--dump and --record name the same file"},
        {"--script " + P("ok.jsonl") + " --dump " + dir.string() + "//ok.jsonl" + prefs, "--script and --dump name the same file"},
        // A link to a database not made yet: writing through it would make the file the store makes.
        {"--headless --frames 2 --prefs " + P("fresh.db") + " --dump " + P("dangling.jsonl"),
         "--prefs and --dump name the same file"},
        {"--frames 2 --screenshot " + P("old.jsonl") + " --at-frame 1 --dump " + P("old.jsonl") + " --prefs " + P("prefs.db"),
         "--dump and --screenshot name the same file"},
    };
    for (const auto& c : cases) ExpectRefused(c.args, c.fragment);

    // Devices may serve several outputs.
    Outcome r = Run("--headless --frames 2 --dump /dev/null --host-log /dev/null --record /dev/null --prefs " + P("prefs.db"));
    // This run is accepted and may write to the database, so it comes after the refusals that
    // compare its bytes.
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(ProgramInput, NothingIsCreatedOrTruncatedBeforeEveryCheckHasPassed) {
    // Not a preference database, yet an SQLite file: only the store's own check rejects it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(P("scores.db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Opening a FIFO for writing normally waits until something reads it, so a program that simply
    // opened its output would hang here instead of refusing.
    ASSERT_EQ(::mkfifo(P("fifo").c_str(), 0600), 0);
    const std::string prefs = " --headless --frames 2 --prefs " + P("prefs.db");
    struct Case {
        std::string args;
        std::string fragment;
    };
    // Each case joins a faulty argument with an output that is fine by itself. If that output were
    // opened before the fault was found, old.jsonl would be emptied or new.jsonl would appear, and
    // ExpectRefused looks at both.
    const Case cases[] = {
        {"--headless --frames 2 --dump " + P("old.jsonl") + " --record " + P("new.jsonl") + " --prefs " + P("scores.db"),
         "is not a preference database (it has no prefs table)"},
        {"--dump " + P("old.jsonl") + " --host-log " + P("no/h.jsonl") + prefs, "--host-log " + P("no/h.jsonl") + ": its folder"},
        {"--dump " + P("new.jsonl") + " --record " + P("sub") + prefs, "--record " + P("sub") + ": is a directory"},
        {"--record " + P("old.jsonl") + " --dump " + P("fifo") + prefs, "--dump " + P("fifo") + ": a FIFO that nothing reads"},
        {"--dump " + P("old.jsonl") + " --host-log /dev/null/x" + prefs, "--host-log /dev/null/x:"},
    };
    for (const auto& c : cases) ExpectRefused(c.args, c.fragment);
}

TEST_F(ProgramInput, NumbersSourcesAndTextsThatOnceGotThrough) {
    // Used as a script this time: a plain open for reading would wait for a writer.
    ASSERT_EQ(::mkfifo(P("fifo").c_str(), 0600), 0);
    using namespace std::string_literals;
    // The s suffix keeps the length of the literal. As a plain C string it would end at the NUL,
    // and the script would lose the very byte being tested.
    Write(P("nul.jsonl"), "{\"frame\": 1, \"dump\": true}\n{\"frame\": 2, \"quit\": true}\0{\"frame\": 3, \"jump\": true}\n"s);
    // The doubled backslash leaves a JSON escape in the file, so the parsed key holds a real
    // newline. The message has to print it escaped to stay on one line.
    Write(P("key.jsonl"), "{\"at\": 1, \"fly\\naway\": true}\n");
    // This is 2 to the power of 64, one more than an unsigned 64-bit number can hold; wrapped
    // around, it would become frame 0.
    Write(P("far.jsonl"), "{\"frame\": 18446744073709551616, \"quit\": true}\n");
    const std::string prefs = " --prefs " + P("prefs.db");
    struct Case {
        std::string args;
        std::string fragment;
    };
    // Among the dates, 31 February has the right form but is no real day, while 2026-2-3 is a real
    // day without the leading zeros. Both must fail.
    const Case cases[] = {
        // A float frame time of 0: the clock would never reach the limit.
        {"--headless --seconds 1 --dt 1e-50" + prefs, "--dt: expected a frame time from 0.0001 to 1 second"},
        {"--headless --frames 0" + prefs, "--frames: expected a whole number of at least 1"},
        {"--headless --frames 3 --dump " + P("new.jsonl") + " --dump-every 0" + prefs, "--dump-every: expected"},
        {"--headless --script " + P("far.jsonl") + prefs, "far.jsonl:1: \"frame\" must be at most 9223372036854775807"},
        {"--headless --script " + P("nul.jsonl") + " --dump " + P("new.jsonl") + prefs, "nul.jsonl:2: holds a NUL byte"},
        {"--headless --script " + P("key.jsonl") + prefs, "key.jsonl:1: unknown action \"fly\\naway\""},
        {"--headless --script " + P("fifo") + prefs, "script " + P("fifo") + ": not a regular file"},
        {"--headless --script /dev/null" + prefs, "script /dev/null: not a regular file"},
        {"--headless --frames 2 --lang \"$(printf 'en\\nUS')\"" + prefs, "got 'en\\nUS'"},
        {"--headless --script \"$(printf '" + P("no\\nsuch.jsonl") + "')\"" + prefs, "no\\nsuch.jsonl: cannot read it"},
        {"--headless --frames 2 --now 2026-02-31T10:00:00" + prefs, "--now: expected a date and time"},
        {"--headless --frames 2 --now 2026-2-3T10:00:00" + prefs, "--now: expected a date and time"},
    };
    for (const auto& c : cases) ExpectRefused(c.args, c.fragment);
}

}  // namespace

namespace {

// Derives straight from ProgramRun, so these tests get a suite name of their own without the
// database and files that ProgramInput prepares.
class ProgramRunHelpers : public ProgramRun {};

// A story whose run failed reads no snapshots: the test fails there with a message instead of
// reading the last snapshot of an empty list.
TEST_F(ProgramRunHelpers, ReadingTheOutputsOfAFailedRunFailsTheTestCleanly) {
    // Zero frames is refused before any output is made, so d.jsonl does not exist when it is read
    // next.
    Outcome r = Run("--headless --frames 0 --dump " + P("d.jsonl") + " --prefs " + P("p.db"));
    EXPECT_EQ(r.code, 2);
    EXPECT_THROW(Lines(P("d.jsonl")), std::runtime_error);
    Write(P("empty.jsonl"), "");
    EXPECT_THROW(Lines(P("empty.jsonl")), std::runtime_error);
    // The second argument allows an empty file, for callers to whom no lines is a valid answer.
    EXPECT_TRUE(Lines(P("empty.jsonl"), true).empty());
    // The first line is complete and the second is cut off, as in a run that died while writing.
    // The whole read must fail, not return the one good line.
    Write(P("cut.jsonl"), "{\"frame\": 1}\n{\"fra");
    EXPECT_THROW(Lines(P("cut.jsonl")), std::runtime_error);
}

}  // namespace
