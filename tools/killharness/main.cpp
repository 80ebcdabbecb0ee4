// kill-harness: headless runs of the game killed at random moments; see KillHarness.h.
//   killharness --trials N [--pursuit PATH] [--seed S] [--keep]
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "KillHarness.h"

namespace {

// Returns the exit status for a bad command line, 2, to keep it apart from the 1 of a failed run.
int Usage() {
    std::fprintf(stderr, "usage: killharness --trials N [--pursuit PATH] [--seed S] [--keep]\n");
    return 2;
}

// strtoll reports overflow only through errno, hence the reset before it. The two `end` tests
// refuse text without digits and trailing characters, so "12x" fails. `out` is written even when
// the result is false.
bool Number(const char* text, long long low, long long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && out >= low;
}

}  // namespace

int main(int argc, char** argv) {
    killharness::Options options;
    options.pursuit = PURSUIT_BINARY;
    // Without --seed each start draws from the clock; the summary prints the seed so it can be
    // passed in again.
    options.seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long long n = 0;
        if (arg == "--keep") {
            options.keep = true;
        } else if (i + 1 >= argc) {
            // Options after --keep in this chain need a value, so a last argument other than
            // --keep ends here.
            return Usage();
        } else if (arg == "--trials" && Number(argv[i + 1], 1, n) && n <= 1000000) {
            // The condition has bounded `n` to 1..1000000, so the cast cannot overflow.
            options.trials = static_cast<int>(n);
            ++i;
        } else if (arg == "--seed" && Number(argv[i + 1], 0, n)) {
            options.seed = static_cast<std::uint64_t>(n);
            ++i;
        } else if (arg == "--pursuit") {
            options.pursuit = argv[++i];
        } else {
            // Besides unknown options, a refused value lands here: "--trials 0" fails its own test
            // and matches no later branch.
            return Usage();
        }
    }

    killharness::KillHarness harness(options);
    std::string error;
    if (!harness.Prepare(error)) {
        std::fprintf(stderr, "kill-harness: %s\n", error.c_str());
        return 1;
    }
    const killharness::Figures f = harness.Run();
    std::printf(
        "kill-harness: %d trials (seed %llu), %d killed during the run (%d before its first snapshot, %d between a "
        "commit and its snapshot), %d ended before the kill; corrupt %d, lost %d, restart failures %d, "
        "nondeterministic %d, errors %d; %.1f s\n",
        f.trials, static_cast<unsigned long long>(options.seed), f.killed, f.killedBeforeFirstSnapshot,
        f.commitAheadOfSnapshot, f.ranToEnd, f.corrupt, f.lost,
        f.restartFailed, f.nondeterministic, f.errors, f.seconds);
    if (!f.Passed()) std::printf("kill-harness: work folder kept: %s\n", harness.WorkDir().c_str());
    // Status 1 also stands for a failed Prepare, where no summary is printed.
    return f.Passed() ? 0 : 1;
}
