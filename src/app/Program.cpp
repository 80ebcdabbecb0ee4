#include "app/Program.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "app/AppInfo.h"
#include "app/CommandLine.h"
#include "app/GameSnapshot.h"
#include "app/HeadlessLoop.h"
#include "app/PathChecks.h"
#include "app/Printable.h"
#include "app/QuitSignals.h"
#include "app/SceneSetup.h"
#include "app/ScriptParser.h"
#include "app/Session.h"
#include "app/WindowedLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/gl/Window.h"
#include "game/content/GameScene.h"

namespace app {

namespace {

constexpr int kExitBadInput = 2;
constexpr int kExitRunFailed = 1;
// How long the end of a run waits for another program's lock on the preference database. Frames
// never wait for it; here, after the last one, a short hold (another program's write) passes.
constexpr int kFinalCommitWaitMs = 500;

int BadInput(const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", kProgramName, line.c_str());
    return kExitBadInput;
}

// Opens an output named by an option, or leaves `out` empty when the option is absent. A FIFO was
// opened by its check and is used as it is.
bool OpenOutput(const char* option, const std::string& path, std::unique_ptr<LineOutput>& out, std::string& error) {
    if (path.empty() || out) return true;
    out = LineOutput::OpenFile(path, error);
    if (!out) error = std::string(option) + " " + Printable(path) + ": " + error;
    return out != nullptr;
}


std::uint64_t SeedFor(const AppConfig& config) {
    if (config.seed) return *config.seed;
    // A headless run repeats itself unless asked otherwise; a played game differs each start.
    if (config.headless) return 0;
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// A standard descriptor closed by whoever started us would be the number of the next file opened,
// and warnings meant for stderr would land in an output: each closed one is /dev/null instead.
void FillClosedStandardDescriptors() {
    // In this order an open takes the lowest free number, which is the one found closed.
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) static_cast<void>(::open("/dev/null", O_RDWR | O_NOCTTY));
}

bool IsSet(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v;
}

// Whether the window needs X or Wayland named in the environment; a page always has its canvas.
constexpr bool NeedsDisplayVariable() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

// SDL's video drivers that show nothing: chosen by SDL itself, they mean there is no display.
bool ShowsNothing(const std::string& videoDriver) { return videoDriver == "offscreen" || videoDriver == "dummy"; }

int NoDisplay(const char* why) {
    std::fprintf(stderr,
                 "%s: no display to open the game window on (%s); run it off screen with SDL_VIDEODRIVER=offscreen, "
                 "or use --headless\n",
                 kProgramName, why);
    return kExitRunFailed;
}

}  // namespace

std::unique_ptr<PreparedRun> PreparedRun::Prepare(int argc, const char* const* argv, int& exitCode) {
    exitCode = 0;
    CommandLineResult cl = ParseCommandLine(argc, argv);
    if (cl.outcome == CommandLineResult::Outcome::Exit) {
        if (std::fputs(cl.message.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
            std::fprintf(stderr, "%s: the text could not be written to the standard output\n", kProgramName);
            exitCode = kExitRunFailed;
        }
        return nullptr;
    }
    auto refuse = [&](const std::string& line) {
        exitCode = BadInput(line);
        return nullptr;
    };
    if (cl.outcome == CommandLineResult::Outcome::Error) return refuse(cl.message);
    std::unique_ptr<PreparedRun> run(new PreparedRun());
    run->config_ = cl.config;
    const AppConfig& config = run->config_;

    // Every input is checked before anything is written, above all the preference database;
    // outputs are created only once the store has accepted its file.
    std::string error;
    std::optional<Script> script;
    if (!config.scriptPath.empty()) {
        script = ScriptParser::Load(config.scriptPath, error);
        if (!script) return refuse(error);
    }
    std::string same = FindSameFile({{"--prefs", config.prefsPath},
                                     {"--script", config.scriptPath},
                                     {"--dump", config.dumpPath},
                                     {"--host-log", config.hostLogPath},
                                     {"--record", config.recordPath},
                                     {"--screenshot", config.screenshotPath}});
    if (!same.empty()) return refuse(same);
    if (!CheckPrefsFile(config.prefsPath, error)) return refuse("--prefs " + Printable(config.prefsPath) + ": " + error);
    if (!engine::SqlitePrefStore::Check(config.prefsPath, error)) return refuse("--prefs: " + error);
    std::unique_ptr<LineOutput> dumpOut, hostOut, recordOut, shotOut;
    for (const auto& [option, path, fifo] :
         {std::tuple<const char*, const std::string&, std::unique_ptr<LineOutput>&>{"--dump", config.dumpPath, dumpOut},
          {"--host-log", config.hostLogPath, hostOut},
          {"--record", config.recordPath, recordOut},
          {"--screenshot", config.screenshotPath, shotOut}})
        if (!path.empty() && !CheckOutput(path, error, fifo))
            return refuse(std::string(option) + " " + Printable(path) + ": " + error);

    // The window comes before the store, so a machine without one leaves the preferences alone.
    if (!config.headless) {
        // Left to itself with no display, SDL would run the game in a window no one sees.
        if (NeedsDisplayVariable() && !IsSet("SDL_VIDEODRIVER") && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
            exitCode = NoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
            return nullptr;
        }
        engine::WindowOptions options;
        options.width = config.width;
        options.height = config.height;
        options.dialect = config.gl;
        run->window_ = engine::Window::Open(options, error);
        if (!run->window_) {
            std::fprintf(stderr, "%s: cannot open the game window: %s\n", kProgramName, error.c_str());
            exitCode = kExitRunFailed;
            return nullptr;
        }
        if (NeedsDisplayVariable() && !IsSet("SDL_VIDEODRIVER") && ShowsNothing(run->window_->videoDriver())) {
            exitCode = NoDisplay("the one DISPLAY or WAYLAND_DISPLAY names cannot be reached");
            return nullptr;
        }
    }

    run->prefs_ = engine::SqlitePrefStore::Open(config.prefsPath, error);
    if (!run->prefs_) return refuse("--prefs: " + error);

    run->session_ = std::make_unique<Session>(run->config_);
    Session& session = *run->session_;
    if (!OpenOutput("--dump", config.dumpPath, dumpOut, error) ||
        !OpenOutput("--host-log", config.hostLogPath, hostOut, error) ||
        !OpenOutput("--record", config.recordPath, recordOut, error))
        return refuse(error);
    if (dumpOut) session.snapshots = std::make_unique<SnapshotWriter>(std::move(dumpOut), config.dumpEvery);
    if (hostOut) session.hostLog = std::make_unique<HostLog>(std::move(hostOut));
    if (recordOut) session.recorder = std::make_unique<InputRecorder>(std::move(recordOut));
    session.screenshot = std::move(shotOut);
    if (config.autopilot) session.autopilot = std::make_unique<Autopilot>();

    run->scene_ = std::make_unique<engine::Scene>(SeedFor(config));
    engine::Scene& scene = *run->scene_;
    scene.SetPrefs(run->prefs_.get());
    SetupScene(scene, config, session.hostLog.get());
    if (script) session.script = std::make_unique<ScriptPlayer>(std::move(*script), MakeControlLocator(scene));
    game::BuildGameScene(scene);
    if (session.snapshots) AddGameSnapshot(*session.snapshots, scene);
    session.Attach(scene);
    return run;
}

PreparedRun::~PreparedRun() = default;

int PreparedRun::End(int loopCode, const std::string& error) {
    int code = loopCode;
    scene_.reset();
    if (!error.empty()) std::fprintf(stderr, "%s: %s\n", kProgramName, error.c_str());
    // Values no commit could write (another program's lock, a file that became read-only) are
    // lost with this process: the run failed, and says so once.
    if (prefs_ && !prefs_->Flush(kFinalCommitWaitMs)) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, prefs_->UnsavedReport().c_str());
        code = kExitRunFailed;
    }
    return code;
}

int RunProgram(int argc, const char* const* argv) {
    // First, so that a signal at any time asks for the orderly quit; SDL keeps handlers it finds.
    QuitSignals signals;
    FillClosedStandardDescriptors();
    int code = 0;
    std::unique_ptr<PreparedRun> run = PreparedRun::Prepare(argc, argv, code);
    if (!run) return code;
    std::string error;
    engine::Scene& scene = run->scene();
    code = run->window() ? RunWindowed(scene, *run->window(), run->session(), run->config(), error)
                         : RunHeadless(scene, run->session(), static_cast<float>(run->config().FixedDt()), error);
    return run->End(code, error);
}

}  // namespace app
