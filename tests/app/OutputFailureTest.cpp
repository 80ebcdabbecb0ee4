// Outputs that fail while the program runs (a full device, a file-size limit, a reader that goes
// away), FIFOs that something reads, and the quit signals: all through the real program.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>

#include <cmath>

#include "ProgramRunner.h"
#include "SpawnedProgram.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kNow = " --now 2026-03-10T10:00:00";
constexpr const char* kWindow = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";  // the window off screen

class Outputs : public ProgramRun {
protected:
    std::string Prefs() const { return " --prefs " + P("prefs.db") + kNow; }
    std::string Bytes(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Opened for reading before the program starts, so that its check finds a reader.
    int OpenReader(const std::string& fifo) const {
        EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        return open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    // Waits for the writer's first bytes (until then a read would say end of file), then reads
    // in blocking mode from there on.
    static bool AwaitWriter(int fd) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 30000) <= 0) return false;
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return true;
    }
    // Everything the writer sends until it closes its end.
    static std::string ReadToEnd(int fd) {
        std::string all;
        if (!AwaitWriter(fd)) return all;
        char buf[65536];
        for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) all.append(buf, static_cast<std::size_t>(n));
        return all;
    }
    // The quit hooks ran and the store took their values: the play time is saved at quit only.
    void ExpectSavedAtQuit() const {
        EXPECT_NE(PrefValue("Time_Count"), "") << "the quit hooks' values were not saved";
        EXPECT_EQ(PrefValue("LastLogIn"), "20260310");
    }
};

TEST_F(Outputs, AnOutputThatFailsDuringTheRunIsOneLineAndExitOneWithTheValuesSaved) {
    struct Case {
        std::string args, env, line;
    };
    const std::string shot = P("shot.png"), dump = P("dump.jsonl");
    const std::string window = std::string(kWindow) + " ";
    const Case cases[] = {
        {"--headless --seconds 5 --dump /dev/full --dump-every 1", "",
         "--dump /dev/full: writing failed (No space left on device)"},
        {"--headless --seconds 5 --host-log /dev/full", "", "--host-log /dev/full: writing failed (No space left on device)"},
        {"--headless --seconds 5 --record /dev/full", "", "--record /dev/full: writing failed (No space left on device)"},
        {"--frames 3 --screenshot /dev/full --at-frame 2", window,
         "--screenshot /dev/full: writing failed (No space left on device)"},
        // 200 and 64 KiB: the database and its log stay below them, the dump of every frame and
        // a picture this size (about 140 KiB) do not.
        {"--headless --seconds 600 --dump " + dump + " --dump-every 1", "prlimit --fsize=204800",
         "--dump " + dump + ": writing failed (the file-size limit was reached)"},
        {"--frames 3 --size 900x1600 --screenshot " + shot + " --at-frame 2", window + "prlimit --fsize=65536",
         "--screenshot " + shot + ": writing failed (the file-size limit was reached)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env + c.args);
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(P("prefs.db") + suffix);
        Outcome r = Run(c.args + Prefs(), c.env);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "pursuit: " + c.line + "\n");
        ExpectSavedAtQuit();
    }
    EXPECT_FALSE(fs::exists(shot)) << "half a picture was left behind";
    EXPECT_LT(fs::file_size(dump), 200u * 1024 + 1) << "the run went on past the failure";
}

TEST_F(Outputs, FifosThatSomethingReadsTakeEveryLineAndThePicture) {
    const int dump = OpenReader(P("dump.fifo"));
    ASSERT_GE(dump, 0);
    SpawnedProgram headless("--headless --seconds 2 --dump-every 10 --dump " + P("dump.fifo") + Prefs(), P("err1.txt"));
    std::string lines = ReadToEnd(dump);
    close(dump);
    EXPECT_EQ(headless.Wait(), 0) << headless.Err();
    EXPECT_EQ(headless.Err(), "");
    Write(P("dump.jsonl"), lines);
    auto snaps = Lines(P("dump.jsonl"));
    ASSERT_EQ(snaps.size(), 12u);
    EXPECT_EQ(snaps.back()["frame"], 120);

    const int shot = OpenReader(P("shot.fifo"));
    ASSERT_GE(shot, 0);
    SpawnedProgram window("--frames 3 --at-frame 2 --screenshot " + P("shot.fifo") + Prefs(), P("err2.txt"), kWindow);
    const std::string png = ReadToEnd(shot);
    close(shot);
    EXPECT_EQ(window.Wait(), 0) << window.Err();
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND") << "the whole file came through";

    // Started with stderr closed: the FIFO, opened first, must not become stderr for the warnings.
    Write(P("warn.jsonl"), R"({"frame": 2, "tap": "NoSuchBtn"})" "\n");
    const int quiet = OpenReader(P("quiet.fifo"));
    ASSERT_GE(quiet, 0);
    SpawnedProgram closed("--headless --seconds 1 --script " + P("warn.jsonl") + " --dump " + P("quiet.fifo") + Prefs() +
                              " 2>&-",
                          "");
    Write(P("quiet.jsonl"), ReadToEnd(quiet));
    close(quiet);
    EXPECT_EQ(closed.Wait(), 0);
    EXPECT_EQ(Lines(P("quiet.jsonl")).size(), 1u) << "only the last snapshot, no warning";
}

TEST_F(Outputs, AReaderThatLeavesFailsTheOutputAndTheProgramQuitsInOrder) {
    struct Case {
        std::string option, args, env;
    };
    // The picture is larger than a pipe holds (about 140 KiB), so the reader leaves before its end.
    const Case cases[] = {
        {"--dump", "--headless --seconds 100000 --dump-every 1", ""},
        {"--screenshot", "--frames 3 --size 900x1600 --at-frame 2", kWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(P("prefs.db") + suffix);
        fs::remove(P("out.fifo"));
        const int fifo = OpenReader(P("out.fifo"));
        ASSERT_GE(fifo, 0);
        SpawnedProgram run(c.args + " " + c.option + " " + P("out.fifo") + Prefs(), P("err.txt"), c.env);
        ASSERT_TRUE(AwaitWriter(fifo));
        char some[100];
        EXPECT_GT(read(fifo, some, sizeof some), 0);
        close(fifo);
        EXPECT_EQ(run.Wait(), 1) << "SIGPIPE must not end it";
        EXPECT_EQ(run.Err(), "pursuit: " + c.option + " " + P("out.fifo") + ": writing failed (its reader went away)\n");
        ExpectSavedAtQuit();
    }
}

// A quit signal ends the run as quitting does: the last snapshot, the quit hooks, every value
// saved, and the exit code 128 + the signal's number.
TEST_F(Outputs, QuitSignalsEndTheRunInOrderHeadlessAndInTheWindow) {
    for (const bool headless : {true, false})
        for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(headless ? "headless " : "window ") + strsignal(sig));
            for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(P("prefs.db") + suffix);
            fs::remove(P("dump.jsonl"));
            const std::string args = headless ? "--headless --seconds 100000 --dump-every 600" : "--dump-every 10";
            SpawnedProgram run(args + " --dump " + P("dump.jsonl") + Prefs(), P("err.txt"), headless ? "" : kWindow);
            // Past the first seconds of play, so that the play time has something to count.
            ASSERT_TRUE(WaitUntil([&] {
                const std::string d = Bytes(P("dump.jsonl"));
                return d.find(headless ? "\"frame\":600," : "\"frame\":80,") != std::string::npos;
            })) << run.Err();
            kill(run.pid, sig);
            EXPECT_EQ(run.Wait(), 128 + sig) << run.Err();
            EXPECT_EQ(run.Err(), "");
            auto snaps = Lines(P("dump.jsonl"));
            const double played = snaps.back()["time"].get<double>();
            EXPECT_GE(played, 1.3);
            ASSERT_NE(PrefValue("Time_Count"), "");
            EXPECT_NEAR(std::stod(PrefValue("Time_Count")), std::floor(played), 1.0) << "the play time up to the signal";
            EXPECT_EQ(PrefValue("LastLogIn"), "20260310");
        }
}

TEST_F(Outputs, AWindowWithNoDisplayExitsOneWithOneLineAndTouchesNothing) {
    Outcome r = Run("--frames 3 --dump " + P("dump.jsonl") + Prefs(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "pursuit: no display to open the game window on (neither DISPLAY nor WAYLAND_DISPLAY is set); run it off "
              "screen with SDL_VIDEODRIVER=offscreen, or use --headless\n");
    EXPECT_FALSE(fs::exists(P("prefs.db")));
    EXPECT_FALSE(fs::exists(P("dump.jsonl")));
    Outcome off = Run("--frames 3 --dump " + P("dump.jsonl") + Prefs(), std::string("env -u DISPLAY ") + kWindow);
    EXPECT_EQ(off.code, 0) << off.err;
    EXPECT_EQ(Lines(P("dump.jsonl")).back()["frame"], 3);
}

}  // namespace
