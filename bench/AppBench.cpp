#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program to its first frame and its orderly exit: `pursuit --headless --frames 1`.
// The figure is process start to exit, an upper bound of start to the first frame done.
int RunOneFrame(const std::string& prefs) {
    std::vector<std::string> args = {PURSUIT_BINARY, "--headless", "--frames", "1", "--prefs", prefs};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
