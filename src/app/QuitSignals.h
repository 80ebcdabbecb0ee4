#pragma once
#include <csignal>
#include <iterator>

namespace app {

// While one lives: SIGINT, SIGTERM and SIGHUP ask the frame loop for an orderly quit (the handler
// only notes the signal; the loop reads it), and SIGPIPE and SIGXFSZ are ignored, so a reader
// that went away or a file-size limit is a write that fails, reported as a failed output. The
// handlers do not restart system calls: a write blocked on a reader that stopped reading returns
// to be told of the quit. The previous handlers come back with its end.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // The signal that asked for the quit (the first one), or 0.
    static int Received();

private:
    static constexpr int kQuit[] = {SIGINT, SIGTERM, SIGHUP};
    static constexpr int kIgnored[] = {SIGPIPE, SIGXFSZ};
    struct sigaction previousQuit_[std::size(kQuit)] {};
    struct sigaction previousIgnored_[std::size(kIgnored)] {};
};

}  // namespace app
