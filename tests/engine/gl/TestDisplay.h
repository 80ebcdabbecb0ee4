#pragma once
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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
    // Xvfb picks a free display itself and writes its number to a pipe once it accepts
    // connections (-displayfd), so tests starting servers side by side never share one.
    bool StartXvfb() {
        const char* xvfb = "/usr/bin/Xvfb";
        if (!std::filesystem::exists(xvfb)) return false;
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            return false;
        }
        if (pid == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
            const std::string fd = std::to_string(fds[1]);
            execl(xvfb, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", nullptr);
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&ready, 1, 5000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            return false;
        }
        pid_ = pid;
        const std::string display = ":" + number;
        setenv("DISPLAY", display.c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        kind_ = "Xvfb " + display;
        return true;
    }

    pid_t pid_ = -1;
    std::string kind_;
};

}  // namespace engine::testing
