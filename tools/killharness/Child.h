#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace killharness {

// One run of a program, its output and error going to files.
class Child {
public:
    Child(const std::string& program, const std::vector<std::string>& args, const std::string& errPath);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    // True once it has ended (it is then reaped).
    bool Ended();
    // SIGKILL unless it has ended already; true when the signal ended it.
    bool Kill();
    // Waits for the end: the exit code, or -1 when a signal ended it.
    int Wait();

private:
    pid_t pid_ = -1;
    bool waited_ = false;
    int status_ = 0;
};

// Runs to the end: the exit code, or -1.
int RunToEnd(const std::string& program, const std::vector<std::string>& args, const std::string& errPath);

}  // namespace killharness
