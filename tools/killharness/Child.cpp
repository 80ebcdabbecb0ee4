/*
 * Starts a program by fork and exec and polls it, waits for it or kills it. The exit status is
 * collected once and kept, so Ended, Kill and Wait can follow one another; a child still running
 * when its object goes is killed and reaped.
 */
#include "Child.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace killharness {

Child::Child(const std::string& program, const std::vector<std::string>& args, const std::string& errPath) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    // The parent leaves here, and so does a failed fork with -1, which started() then reports.
    if (pid_ != 0) return;
    int out = open("/dev/null", O_WRONLY);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) dup2(out, STDOUT_FILENO);
    if (err >= 0) dup2(err, STDERR_FILENO);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
    // the parent.
    _exit(127);
}

Child::~Child() {
    if (started() && !waited_) {
        kill(pid_, SIGKILL);
        Wait();
    }
}

bool Child::Kill() {
    if (!started() || waited_) return false;
    // Reaped only by Wait: a child that ended by itself is a zombie until then, so the signal
    // cannot reach another process.
    kill(pid_, SIGKILL);
    Wait();
    return WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL;
}

bool Child::Ended() {
    if (!started() || waited_) return true;
    const pid_t done = waitpid(pid_, &status_, WNOHANG);
    // An error such as ECHILD counts as ended too, so a polling loop cannot run forever.
    if (done == pid_ || (done < 0 && errno != EINTR)) waited_ = true;
    return waited_;
}

int Child::Wait() {
    if (!started()) return -1;
    if (!waited_) {
        while (waitpid(pid_, &status_, 0) < 0) {
            if (errno != EINTR) return -1;
        }
        waited_ = true;
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

int RunToEnd(const std::string& program, const std::vector<std::string>& args, const std::string& errPath) {
    Child child(program, args, errPath);
    return child.Wait();
}

}  // namespace killharness
