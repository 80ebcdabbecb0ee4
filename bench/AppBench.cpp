#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace {

// Resident memory of a running process that is its own, from /proc: anonymous pages (heap,
// stacks, the GL driver's buffers and compiled shaders) and shared-memory pages, leaving out
// mapped files, which are library code and data shared with every other process using them.
long OwnResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    long total = 0;
    while (std::getline(status, line))
        if (line.rfind("RssAnon:", 0) == 0 || line.rfind("RssShmem:", 0) == 0)
            total += std::strtol(line.c_str() + line.find(':') + 1, nullptr, 10);
    return total;
}

// Runs `binary` with `args` (output to /dev/null) and waits for it; its exit code, or -1.
// `usage` receives the child's resource use (its peak resident memory among it); with
// `ownPeakKb`, the child is sampled every 2 ms for the peak of OwnResidentKb.
// `started`, when given, runs with the child's id as soon as it is spawned, before the wait.
int Run(const std::string& binary, const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
        rusage* usage = nullptr, long* ownPeakKb = nullptr, const std::function<void(pid_t)>& started = {}) {
    std::vector<std::string> all = {binary};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) return -1;
    if (started) started(pid);
    int status = 0;
    rusage ignored{};
    rusage* use = usage ? usage : &ignored;
    if (ownPeakKb) {
        for (;;) {
            const pid_t done = wait4(pid, &status, WNOHANG, use);
            if (done < 0) return -1;
            if (done == pid) break;
            *ownPeakKb = std::max(*ownPeakKb, OwnResidentKb(pid));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    } else if (wait4(pid, &status, 0, use) < 0) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, rusage* usage = nullptr,
               long* ownPeakKb = nullptr, const std::function<void(pid_t)>& started = {}) {
    return Run(PURSUIT_BINARY, args, extraEnv, usage, ownPeakKb, started);
}

// Runs the program to its first frame and its orderly exit: `pursuit --headless --frames 1`.
// The figure is process start to exit, an upper bound of start to the first frame done.
int RunOneFrame(const std::string& prefs) { return RunProgram({"--headless", "--frames", "1", "--prefs", prefs}, {}); }

void BM_HeadlessStartToFirstFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("pursuit-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string prefs = (dir / "prefs.db").string();
    for (auto _ : state) {
        if (RunOneFrame(prefs) != 0) {
            state.SkipWithError("pursuit --headless --frames 1 failed");
            break;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {

// Peak memory of the windowed game (SDL's offscreen driver when there is no display) over a
// few seconds of frames, three ways:
//   peak_MB      the kernel's peak resident set of the child, everything counted;
//   bare_gl_MB   the same for a bare window and GL context on this machine (bare-gl-context);
//                with a software GL driver most of it is the driver's code;
//   own_peak_MB  the sampled peak of the game's own pages (anonymous and shared memory), which
//                leaves out mapped library code and so is what the game itself costs.
void BM_WindowedPeakMemory(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("pursuit-mem-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string prefs = (dir / "prefs.db").string();
    std::vector<std::string> env;
    if (!std::getenv("DISPLAY")) env.emplace_back("SDL_VIDEODRIVER=offscreen");
    long peakKb = 0, ownPeakKb = 0, bareKb = 0;
    for (auto _ : state) {
        rusage usage{};
        if (RunProgram({"--frames", "300", "--prefs", prefs}, env, &usage, &ownPeakKb) != 0) {
            state.SkipWithError("the windowed game did not run");
            break;
        }
        peakKb = std::max(peakKb, usage.ru_maxrss);
        rusage bare{};
        if (Run(BARE_GL_CONTEXT_BINARY, {}, env, &bare) == 0) bareKb = std::max(bareKb, bare.ru_maxrss);
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["bare_gl_MB"] = static_cast<double>(bareKb) / 1024.0;
    state.counters["own_peak_MB"] = static_cast<double>(ownPeakKb) / 1024.0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WindowedPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

namespace {

// The script of a CarVsCops run with police cars: the daily bonus taken, the mode chosen, the run
// started by frame 90; the autopilot then drives.
constexpr const char* kChaseScript = R"({"frame": 30, "down": [60, 1250]}
{"frame": 33, "up": true}
{"frame": 60, "tap": "CarVsCopsBtn"}
{"frame": 90, "tap": "StartBtn"}
)";
constexpr int kChaseFrom = 240, kChaseTo = 1200;  // the frames measured: police cars are out by then

double CpuSeconds(const rusage& u) {
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The CPU seconds of build/bare-gl-clear run off screen (unless DISPLAY is set) to `frames`,
// with `extra` arguments; -1 when it failed.
double BareWindowCpu(const std::vector<std::string>& env, int frames, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--size", "450x800", "--frames", std::to_string(frames)};
    args.insert(args.end(), extra.begin(), extra.end());
    rusage u{};
    return Run(BARE_GL_CLEAR_BINARY, args, env, &u) == 0 ? CpuSeconds(u) : -1.0;
}

// Side by side in one run: `subject` (CPU seconds of a run to a frame count, -1 when it failed)
// and the bare window, each to kChaseFrom and to kChaseTo, in kRounds rounds that take turns;
// reports the median CPU ms a frame of both over the frames between (`counter` and
// bare_gl_clear_cpu_ms), the median of the rounds' ratios, and the lowest and highest ratio. A
// single round swings by a tenth and more on a shared machine, the bare window's most of all.
void AgainstBareWindow(benchmark::State& state, const std::vector<std::string>& env,
                       const std::function<double(int)>& subject, const char* counter, const char* failure) {
    constexpr int kRounds = 5;
    std::vector<double> subjectMs, bareMs, ratios;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            const double s0 = subject(kChaseFrom), s1 = subject(kChaseTo);
            const double b0 = BareWindowCpu(env, kChaseFrom), b1 = BareWindowCpu(env, kChaseTo);
            if (s0 < 0 || s1 < 0 || b0 < 0 || b1 < 0) {
                state.SkipWithError(failure);
                return;
            }
            subjectMs.push_back((s1 - s0) * 1000 / (kChaseTo - kChaseFrom));
            bareMs.push_back((b1 - b0) * 1000 / (kChaseTo - kChaseFrom));
            ratios.push_back(bareMs.back() > 0 ? subjectMs.back() / bareMs.back() : 0);
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    };
    state.counters[counter] = median(subjectMs);
    state.counters["bare_gl_clear_cpu_ms"] = median(bareMs);
    state.counters["ratio_to_bare"] = median(ratios);
    state.counters["ratio_lowest"] = ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_highest"] = ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
}

// The whole process's CPU time (every thread, the software rasteriser's too) of the real game
// in its 450 x 800 window at 60 frames a second, per frame of a CarVsCops run, beside the same for
// build/bare-gl-clear (SDL2 and GL, a clear and a present a frame) at the same size and pace.
// Each runs to frame 240 and to frame 1200; the difference over the 960 frames between leaves
// out starting and the menu. Off screen unless DISPLAY is set (then that X server, e.g. Xvfb).
void BM_WindowedChaseCpuPerFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("pursuit-cpu-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string script = (dir / "chase.jsonl").string(), prefs = (dir / "prefs.db").string();
    std::ofstream(script) << kChaseScript;
    std::vector<std::string> env;
    if (!std::getenv("DISPLAY")) env.emplace_back("SDL_VIDEODRIVER=offscreen");
    auto game = [&](int frames) {
        for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(prefs + end);  // a first launch, the bonus waiting
        rusage u{};
        const int rc = RunProgram({"--script", script, "--prefs", prefs, "--seed", "3", "--dt", "0.0166667", "--now",
                                   "2026-06-01T10:00:00", "--autopilot", "--frames", std::to_string(frames)},
                                  env, &u);
        return rc == 0 ? CpuSeconds(u) : -1.0;
    };
    AgainstBareWindow(state, env, game, "game_cpu_ms", "the windowed game or bare-gl-clear did not run");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WindowedChaseCpuPerFrame)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// A stand-in, not the game: build/bare-gl-clear --layer, which also covers its window once with
// flat-coloured triangles behind the depth test, beside the bare clear and present, measured as the
// chase benchmark is. It tells what the driver charges for one screen of shaded pixels, the least a
// frame of the game's 3D view can draw, against the window it is compared with.
void BM_StandInOneScreenOfTrianglesCpuPerFrame(benchmark::State& state) {
    std::vector<std::string> env;
    if (!std::getenv("DISPLAY")) env.emplace_back("SDL_VIDEODRIVER=offscreen");
    auto layer = [&](int frames) { return BareWindowCpu(env, frames, {"--layer"}); };
    AgainstBareWindow(state, env, layer, "one_layer_cpu_ms", "bare-gl-clear did not run");
}
BENCHMARK(BM_StandInOneScreenOfTrianglesCpuPerFrame)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// The script of a run whose car takes no hits (the developer section's switch, so the autopilot
// lasts to the busiest minutes): the daily bonus taken, the switch turned on, the mode chosen and
// the run started by frame 100.
std::string InvincibleRunScript(const char* modeButton) {
    return std::string(R"({"frame": 30, "down": [60, 1250]}
{"frame": 33, "up": true}
{"frame": 40, "tap": "SettingBtn"}
{"frame": 50, "tap": "DevToolsBtn"}
{"frame": 60, "tap": "noColliderToggle"}
{"frame": 70, "tap": "SettingCloseBtn"}
{"frame": 80, "tap": ")") + modeButton + R"("}
{"frame": 100, "tap": "StartBtn"}
)";
}

// The whole process's CPU seconds so far (every thread), from /proc; -1 when it cannot be read.
double ProcessCpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');  // the name may hold spaces; the fields follow it
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long utime = -1, stime = -1;
    for (int i = 3; i <= 15 && fields >> field; ++i) {  // field 3 is the state
        if (i == 14) utime = std::strtol(field.c_str(), nullptr, 10);
        if (i == 15) stime = std::strtol(field.c_str(), nullptr, 10);
    }
    if (utime < 0 || stime < 0) return -1;
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

struct Stretch {
    double cpuMsPerFrame = -1;
    std::vector<double> intervalsMs;  // between the paced frames of the stretch
};

// One windowed run of `script` on the program's own clock (no --dt: every frame's time is the
// interval measured since the last, which the snapshots carry as `realtime`), a snapshot a
// frame. While it runs, the snapshots are read as they come: at the first whose run time
// (`inGameTime`) reaches `from` and the first that reaches `to`, the process's CPU time is
// taken from /proc; the intervals between are the frames' own. The snapshot a frame costs the
// CPU figure about a tenth of a millisecond.
Stretch RunStretch(const std::string& script, const std::string& prefs, const std::string& dump,
                   const std::vector<std::string>& env, double from, double to) {
    for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(prefs + end);
    std::filesystem::remove(dump);
    Stretch result;
    double cpuFrom = -1, cpuTo = -1;
    std::int64_t frameFrom = 0, frameTo = 0;
    auto watch = [&](pid_t pid) {
        std::ifstream in;
        std::string pending;
        double lastRealtime = -1;
        for (;;) {
            siginfo_t info{};
            const bool ended = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                               info.si_pid == pid;
            if (!in.is_open()) in.open(dump);
            if (in.is_open()) {
                in.clear();
                char buf[65536];
                while (in.read(buf, sizeof buf) || in.gcount() > 0) pending.append(buf, static_cast<std::size_t>(in.gcount()));
                for (auto nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n')) {
                    const auto line = nlohmann::json::parse(pending.substr(0, nl), nullptr, false);
                    pending.erase(0, nl + 1);
                    if (line.is_discarded() || line.value("topPanel", "") != "InGame") continue;
                    const double runTime = line.value("inGameTime", 0.0), realtime = line.value("realtime", 0.0);
                    const std::int64_t frame = line.value("frame", std::int64_t{0});
                    if (cpuFrom < 0 && runTime >= from) {
                        cpuFrom = ProcessCpuSeconds(pid);
                        frameFrom = frame;
                    } else if (cpuFrom >= 0 && cpuTo < 0) {
                        if (lastRealtime >= 0) result.intervalsMs.push_back((realtime - lastRealtime) * 1000);
                        if (runTime >= to) {
                            cpuTo = ProcessCpuSeconds(pid);
                            frameTo = frame;
                        }
                    }
                    lastRealtime = realtime;
                }
            }
            if (cpuTo >= 0 || ended) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    const int rc = RunProgram({"--script", script, "--prefs", prefs, "--seed", "3", "--now", "2026-06-01T10:00:00",
                               "--autopilot", "--seconds", std::to_string(to + 6), "--dump", dump, "--dump-every", "1"},
                              env, nullptr, nullptr, watch);
    if (rc == 0 && cpuFrom >= 0 && cpuTo > cpuFrom && frameTo > frameFrom)
        result.cpuMsPerFrame = (cpuTo - cpuFrom) * 1000 / static_cast<double>(frameTo - frameFrom);
    return result;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// The busiest stretch of a run in the window: the real program through `from` to `to` seconds
// of a run (the car invincible, --autopilot), its CPU per frame beside build/bare-gl-clear's
// (600 frames, the difference of a run to frame 240 and one to 840), in three rounds that take
// turns; the medians, the median of the rounds' ratios and its extremes, and the percentiles of
// the game's frame intervals over all rounds. The frames are paced by the program itself.
void WindowedBusiestStretch(benchmark::State& state, const char* modeButton, double from, double to) {
    const auto dir = std::filesystem::temp_directory_path() / ("pursuit-busy-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string script = (dir / "run.jsonl").string(), prefs = (dir / "prefs.db").string(),
                      dump = (dir / "dump.jsonl").string();
    std::ofstream(script) << InvincibleRunScript(modeButton);
    std::vector<std::string> env;
    if (!std::getenv("DISPLAY")) env.emplace_back("SDL_VIDEODRIVER=offscreen");
    constexpr int kRounds = 3, kBareFrom = 240, kBareTo = 840;
    std::vector<double> gameMs, bareMs, ratios, intervals;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            const Stretch s = RunStretch(script, prefs, dump, env, from, to);
            const double b0 = BareWindowCpu(env, kBareFrom), b1 = BareWindowCpu(env, kBareTo);
            if (s.cpuMsPerFrame < 0 || b0 < 0 || b1 < 0) {
                state.SkipWithError("the windowed run did not reach its stretch, or bare-gl-clear did not run");
                std::filesystem::remove_all(dir);
                return;
            }
            gameMs.push_back(s.cpuMsPerFrame);
            bareMs.push_back((b1 - b0) * 1000 / (kBareTo - kBareFrom));
            ratios.push_back(bareMs.back() > 0 ? gameMs.back() / bareMs.back() : 0);
            intervals.insert(intervals.end(), s.intervalsMs.begin(), s.intervalsMs.end());
        }
    }
    state.counters["game_cpu_ms"] = Percentile(gameMs, 0.5);
    state.counters["bare_gl_clear_cpu_ms"] = Percentile(bareMs, 0.5);
    state.counters["ratio_to_bare"] = Percentile(ratios, 0.5);
    state.counters["ratio_lowest"] = ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_highest"] = ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
    state.counters["interval_p50_ms"] = Percentile(intervals, 0.5);
    state.counters["interval_p90_ms"] = Percentile(intervals, 0.9);
    state.counters["interval_p99_ms"] = Percentile(intervals, 0.99);
    state.counters["interval_max_ms"] = intervals.empty() ? 0 : *std::max_element(intervals.begin(), intervals.end());
    state.counters["frames"] = static_cast<double>(intervals.size());
    std::filesystem::remove_all(dir);
}

// CarVsCops 80 to 90 s into the run: every pool full, missiles, the helicopter.
void BM_WindowedBusiestCarVsCops(benchmark::State& state) { WindowedBusiestStretch(state, "CarVsCopsBtn", 80, 90); }
BENCHMARK(BM_WindowedBusiestCarVsCops)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// LoopDrive 50 to 60 s into the run, the helicopter out (it comes at 45 s).
void BM_WindowedBusiestLoopDrive(benchmark::State& state) { WindowedBusiestStretch(state, "LoopDriveBtn", 50, 60); }
BENCHMARK(BM_WindowedBusiestLoopDrive)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// From the program's start to the end of its first frame in the window (drawn and presented), on
// a first launch: the real program writes a state snapshot at the end of every frame
// (--dump-every 1), and the time is taken when the first one reaches its file.
void BM_WindowedStartToFirstFrame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("pursuit-start-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string prefs = (dir / "prefs.db").string(), dump = (dir / "dump.jsonl").string();
    std::vector<std::string> env;
    if (!std::getenv("DISPLAY")) env.emplace_back("SDL_VIDEODRIVER=offscreen");
    for (auto _ : state) {
        for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(prefs + end);
        std::filesystem::remove(dump);
        double firstFrameMs = -1;
        auto watch = [&](pid_t pid) {
            const auto start = std::chrono::steady_clock::now();
            std::error_code ec;
            for (;;) {
                if (std::filesystem::file_size(dump, ec) > 0 && !ec) break;
                siginfo_t info{};  // the child ended without a frame: leave it to the wait
                if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid) return;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            firstFrameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        };
        const int rc = RunProgram({"--frames", "2", "--prefs", prefs, "--dump", dump, "--dump-every", "1"}, env, nullptr,
                                  nullptr, watch);
        if (rc != 0 || firstFrameMs < 0) {
            state.SkipWithError("the windowed game did not draw a frame");
            break;
        }
        state.SetIterationTime(firstFrameMs / 1000);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WindowedStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// A first launch headless: no preference file yet, one frame, exit.
void BM_HeadlessFirstLaunch(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("pursuit-first-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string prefs = (dir / "prefs.db").string();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(prefs);
        state.ResumeTiming();
        if (RunOneFrame(prefs) != 0) {
            state.SkipWithError("pursuit --headless --frames 1 failed");
            break;
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessFirstLaunch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
