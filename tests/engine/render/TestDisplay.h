#pragma once
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace engine::testing {

// Somewhere to open a window in tests and benchmarks: a private Xvfb server on a free display
// when Xvfb is installed, else SDL's offscreen driver (EGL, no X server). Restores nothing:
// the process is a test or benchmark binary.
class TestDisplay {
public:
    TestDisplay() {
        if (std::getenv("PURSUIT_TEST_OFFSCREEN") == nullptr && StartXvfb()) return;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        kind_ = "offscreen";
    }
    ~TestDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    const std::string& kind() const { return kind_; }

private:
    bool StartXvfb() {
        const char* xvfb = "/usr/bin/Xvfb";
        if (!std::filesystem::exists(xvfb)) return false;
        namespace fs = std::filesystem;
        for (int n = 90; n < 190; ++n) {
            std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            if (fs::exists(socket) || fs::exists(lock)) continue;
            std::string display = ":" + std::to_string(n);
            pid_t pid = fork();
            if (pid < 0) return false;
            if (pid == 0) {
                int devnull = open("/dev/null", 1);
                if (devnull >= 0) {
                    dup2(devnull, 1);
                    dup2(devnull, 2);
                }
                execl(xvfb, "Xvfb", display.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr);
                _exit(127);
            }
            for (int i = 0; i < 300; ++i) {
                if (fs::exists(socket)) {
                    pid_ = pid;
                    setenv("DISPLAY", display.c_str(), 1);
                    unsetenv("SDL_VIDEODRIVER");
                    kind_ = "Xvfb " + display;
                    return true;
                }
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) break;  // lost a race for the display
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        return false;
    }

    pid_t pid_ = -1;
    std::string kind_;
};

}  // namespace engine::testing
