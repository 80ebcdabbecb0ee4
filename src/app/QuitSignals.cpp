/*
 * Swaps in signal handlers at construction and puts the saved ones back at destruction; between
 * the two, the handler leaves a signal number in one file-wide variable that Received reads.
 */
#include "app/QuitSignals.h"

namespace app {

namespace {

volatile std::sig_atomic_t received = 0;

void Note(int signal) {
    if (received == 0) received = signal;
}

}  // namespace

QuitSignals::QuitSignals() {
    // Cleared before the handlers go in, so a signal that arrives during the setup is kept.
    received = 0;
    struct sigaction quit {};
    quit.sa_handler = Note;
    sigemptyset(&quit.sa_mask);
    quit.sa_flags = 0;
    for (std::size_t i = 0; i < std::size(kQuit); ++i) sigaction(kQuit[i], &quit, &previousQuit_[i]);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (std::size_t i = 0; i < std::size(kIgnored); ++i) sigaction(kIgnored[i], &ignore, &previousIgnored_[i]);
}

QuitSignals::~QuitSignals() {
    for (std::size_t i = 0; i < std::size(kQuit); ++i) sigaction(kQuit[i], &previousQuit_[i], nullptr);
    for (std::size_t i = 0; i < std::size(kIgnored); ++i) sigaction(kIgnored[i], &previousIgnored_[i], nullptr);
}

int QuitSignals::Received() { return received; }

}  // namespace app
