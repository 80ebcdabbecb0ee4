#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

// The built program running beside the test, for tests that act while it runs: read its FIFO,
// send it a signal, hold a lock. `command` is shell text after the binary's name (options and
// redirections); `env` comes before it (VAR=value ..., or `ulimit -f N;`). The process is the
// program itself, so a signal sent to pid reaches it. One that does not end is killed. With no
// `errFile` the command says where stderr goes.
class SpawnedProgram {
public:
    SpawnedProgram(const std::string& command, const std::string& errFile, const std::string& env = "")
        : errFile_(errFile) {
        std::string sh = env + " exec " + std::string(PURSUIT_BINARY) + " " + command + " >/dev/null";
        if (!errFile.empty()) sh += " 2>'" + errFile + "'";
        pid = fork();
        if (pid == 0) {
            execl("/bin/sh", "sh", "-c", sh.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~SpawnedProgram() {
        if (pid > 0 && !ended_) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    SpawnedProgram(const SpawnedProgram&) = delete;
    SpawnedProgram& operator=(const SpawnedProgram&) = delete;

    // The exit code, or -1 when it was ended by a signal or had to be killed after `limitSeconds`.
    int Wait(int limitSeconds = 60) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                ended_ = true;
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Err() const {
        std::ifstream in(errFile_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    pid_t pid = -1;

private:
    std::string errFile_;
    bool ended_ = false;
};

// Polls `done` every millisecond for up to `limitMs`; false when it never came true.
template <typename Done>
bool WaitUntil(Done done, int limitMs = 30000) {
    for (int waited = 0; waited < limitMs; ++waited) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}
