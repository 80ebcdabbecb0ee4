/*
 * Runs the built program from the command line and checks what a user would see: exit codes,
 * messages, snapshots, recordings, stored preferences and a screenshot. Each test writes its
 * inputs into the fixture's own folder, starts the program, waits for it to end and then reads the
 * files it left. Exit code 0 means a clean run, 2 refused input and 1 a run that started but could
 * not deliver what was asked. Tests that start the program twice give the runs separate files
 * wherever one could influence the other.
 */
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProgramRunner.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a comparison with expected text fails
// instead of throwing.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs SQL on a database file; the first column of the first row, or "" when there is none.
std::string Sql(const fs::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    std::string out;
    if (sqlite3_open(db.c_str(), &h) == SQLITE_OK) {
        // The callback has no captures, as a C function pointer requires, so the result string
        // travels through the void pointer. It runs once for each row, and returning 0 lets the
        // statement continue.
        sqlite3_exec(h, sql.c_str(), [](void* o, int, char** v, char**) {
            // The text is copied because SQLite owns it only for the duration of the call. A NULL
            // column arrives as a null pointer and is skipped.
            if (static_cast<std::string*>(o)->empty() && v[0]) *static_cast<std::string*>(o) = v[0];
            return 0;
        }, &out, nullptr);
    }
    sqlite3_close(h);
    return out;
}

// The built program in a fresh folder of its own.
class Program : public ProgramRun {
protected:
    Outcome Start(const std::string& args, const std::string& env = "") const { return Run(args, env); }
};

TEST_F(Program, HeadlessRunForOneSecondExitsCleanly) {
    Outcome r = Start("--headless --seconds 1 --prefs " + P("prefs.db") + " --dump " + P("d.jsonl"));
    EXPECT_EQ(r.code, 0) << r.err;
    auto snaps = Lines(dir / "d.jsonl");
    ASSERT_EQ(snaps.size(), 1u);  // without --dump-every only the last frame
    // One second at 1/60 s a frame gives 60 frames.
    EXPECT_EQ(snaps[0]["frame"], 60);
    // The time is compared with a tolerance, since sixty added steps of 1/60 need not sum to
    // exactly 1.
    EXPECT_NEAR(snaps[0]["realtime"].get<double>(), 1.0, 1e-5);
    EXPECT_EQ(snaps[0]["topPanel"], "DailyBonus") << "a first start offers the daily bonus";
    // Joining kind and value checks both with one query: a 1 stored as text would read "text=1"
    // and fail.
    EXPECT_EQ(Sql(dir / "prefs.db", "SELECT kind || '=' || value FROM prefs WHERE key = 'SoundState'"), "int=1");
}

TEST_F(Program, BadInputGetsOneLineAndExitTwoAndLeavesThePreferencesAlone) {
    Write(dir / "bad.jsonl", "{\"at\":0,\"quit\":true}\n{\"at\":1,\"fly\":true}\n");
    Write(dir / "ok.jsonl", "{\"at\":0,\"quit\":true}\n");
    Write(dir / "notadb.db", "these are not the preferences you are looking for");
    Sql(dir / "other.db", "CREATE TABLE scores (name TEXT, points INTEGER)");
    // Taken after the table is made and before the program runs, so the comparison at the end
    // shows whether the refused run touched the file.
    const std::string otherBytes = Read(dir / "other.db");
    struct Case {
        std::string args;
        std::string line;
    };
    const std::string prefs = " --prefs " + P("prefs.db");
    const Case cases[] = {
        {"--bogus" + prefs, "pursuit: unknown option --bogus (see --help)"},
        {"--headless --frames x" + prefs, "pursuit: --frames: expected a whole number of at least 1, got 'x'"},
        {"--headless --script " + P("bad.jsonl") + prefs, "pursuit: script " + P("bad.jsonl") + ":2: unknown action \"fly\""},
        {"--headless --script " + P("none.jsonl") + prefs,
         "pursuit: script " + P("none.jsonl") + ": cannot read it (No such file or directory)"},
        {"--headless --frames 1 --dump " + P("no/d.jsonl") + prefs,
         "pursuit: --dump " + P("no/d.jsonl") + ": its folder " + P("no") + " does not exist"},
        {"--headless --frames 1 --host-log " + dir.string() + prefs, "pursuit: --host-log " + dir.string() + ": is a directory"},
        {"--headless --script " + P("ok.jsonl") + " --record " + P("ok.jsonl") + prefs,
         "pursuit: --script and --record name the same file " + P("ok.jsonl")},
        {"--headless --frames 1 --prefs " + P("notadb.db"),
         "pursuit: --prefs " + P("notadb.db") + ": not a preference database (not an SQLite file)"},
        {"--headless --frames 1 --prefs " + P("other.db"),
         "pursuit: --prefs: Preference database '" + P("other.db") + "' is not a preference database (it has no prefs table)"},
        {"--headless --frames 1 --prefs " + dir.string(),
         "pursuit: --prefs " + dir.string() + ": not a preference database (not a regular file)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r = Start(c.args);
        EXPECT_EQ(r.code, 2);
        // Compares the whole of stderr, so an extra warning or a second line fails the case too.
        EXPECT_EQ(r.err, c.line + "\n");
        // Checked after each case: a refusal must come before the database is created, even when
        // --prefs itself is fine.
        EXPECT_FALSE(fs::exists(dir / "prefs.db"));
    }
    EXPECT_EQ(Read(dir / "notadb.db"), "these are not the preferences you are looking for");
    EXPECT_EQ(Read(dir / "ok.jsonl"), "{\"at\":0,\"quit\":true}\n");
    EXPECT_EQ(Read(dir / "other.db"), otherBytes);
}

TEST_F(Program, ScriptQuitsEarlyAndAMissingControlOnlyWarns) {
    Write(dir / "s.jsonl",
          "{\"frame\":2,\"tap\":\"NoSuchBtn\"}\n{\"frame\":3,\"dump\":true}\n{\"at\":0.5,\"quit\":true}\n");
    // The limit of 10 seconds would give 600 frames, so a last snapshot at frame 30 shows that the
    // script ended the run.
    Outcome r = Start("--headless --seconds 10 --script " + P("s.jsonl") + " --dump " + P("d.jsonl") + " --prefs " +
                  P("prefs.db"));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("Script line 1: tap on \"NoSuchBtn\" skipped: no shown control of that name"), std::string::npos);
    auto snaps = Lines(dir / "d.jsonl");
    // One snapshot comes from the script's dump action and the other is the last frame, written
    // when the run ends.
    ASSERT_EQ(snaps.size(), 2u);
    EXPECT_EQ(snaps[0]["frame"], 3);
    EXPECT_EQ(snaps[1]["frame"], 30);  // 0.5 s at 1/60 s a frame
}

TEST_F(Program, ARecordingReplaysForAsLongAsTheSession) {
    Write(dir / "s.jsonl",
          "{\"frame\":2,\"down\":[100,200]}\n{\"frame\":4,\"move\":[120,220]}\n{\"frame\":6,\"up\":true}\n"
          "{\"frame\":7,\"key\":\"Escape\"}\n");
    // The seed is given to both runs and each has a new database, so the input script is the one
    // thing the replay takes from the first session.
    Outcome a = Start("--headless --frames 12 --seed 7 --script " + P("s.jsonl") + " --record " + P("r.jsonl") +
                  " --dump " + P("a.jsonl") + " --dump-every 1 --prefs " + P("a.db"));
    ASSERT_EQ(a.code, 0) << a.err;
    // Has no --frames: the replay ends through the quit that the recording holds at frame 12,
    // where the first run reached its limit.
    Outcome b = Start("--headless --seed 7 --script " + P("r.jsonl") + " --dump " + P("b.jsonl") +
                  " --dump-every 1 --prefs " + P("b.db"));
    ASSERT_EQ(b.code, 0) << b.err;
    // The recording is in a normal form, not a copy of the script: coordinates become decimals,
    // and the single key action at frame 7 becomes a keydown at 7 and a keyup at 8.
    EXPECT_EQ(Read(dir / "r.jsonl"),
              "{\"frame\":2,\"down\":[100.0,200.0]}\n{\"frame\":4,\"move\":[120.0,220.0]}\n{\"frame\":6,\"up\":true}\n"
              "{\"frame\":7,\"keydown\":\"Escape\"}\n{\"frame\":8,\"keyup\":\"Escape\"}\n{\"frame\":12,\"quit\":true}\n");
    // Equal bytes mean that all snapshots agree, frame by frame, and that both runs had the same
    // length.
    EXPECT_EQ(Read(dir / "a.jsonl"), Read(dir / "b.jsonl"));
}

TEST_F(Program, TheWindowWritesTheScreenshotOfItsFrameOrSaysWhyNot) {
    // SDL's offscreen driver needs no X server.
    const std::string env = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
    Outcome ok = Start("--frames 3 --screenshot " + P("s.png") + " --at-frame 2 --prefs " + P("p.db"), env);
    ASSERT_EQ(ok.code, 0) << ok.err;
    // These eight bytes are the signature that begins a PNG file. The picture itself is not
    // compared.
    EXPECT_EQ(Read(dir / "s.png").substr(0, 8), "\x89PNG\r\n\x1a\n");

    // The run has only 2 frames, so frame 5 does not come. The arguments are valid and the failure
    // shows only at the end, hence code 1 and not 2.
    Outcome late = Start("--frames 2 --screenshot " + P("t.png") + " --at-frame 5 --prefs " + P("p.db"), env);
    EXPECT_EQ(late.code, 1);
    EXPECT_NE(late.err.find("pursuit: --screenshot " + P("t.png") + ": the run ended before frame 5\n"), std::string::npos);
}

}  // namespace
