#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program with `args` (output to /dev/null) and waits for it; its exit code, or -1.
// `usage` receives the child's resource use (its peak resident memory among it).
int RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, rusage* usage = nullptr) {
    std::vector<std::string> all = {PURSUIT_BINARY};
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
    int status = 0;
    rusage ignored{};
    if (wait4(pid, &status, 0, usage ? usage : &ignored) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

// Peak resident memory of the windowed game (SDL's offscreen driver when there is no display),
// over a few seconds of frames: the child's maximum resident set size as the kernel counts it.
void BM_WindowedPeakMemory(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("pursuit-mem-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string prefs = (dir / "prefs.db").string();
    long peakKb = 0;
    for (auto _ : state) {
        std::vector<std::string> env;
        if (!std::getenv("DISPLAY")) env.emplace_back("SDL_VIDEODRIVER=offscreen");
        rusage usage{};
        if (RunProgram({"--frames", "300", "--prefs", prefs}, env, &usage) != 0) {
            state.SkipWithError("the windowed game did not run");
            break;
        }
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WindowedPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
