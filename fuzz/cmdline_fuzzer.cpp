// The command line: the input's bytes split at NUL into arguments. Every outcome is a checked
// configuration, a help or version text, or one line naming the fault.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzChecks.h"
#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"pursuit"};
    std::string current;
    for (std::size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty() && args.size() < 64) args.push_back(current);
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());

    app::CommandLineResult r = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    using O = app::CommandLineResult::Outcome;
    if (r.outcome == O::Error) {
        FUZZ_CHECK(IsOneLine(r.message));
        return 0;
    }
    if (r.outcome == O::Exit) {
        // Help and version come only when asked for, never from a mistyped option.
        bool asked = false;
        for (const auto& a : args)
            asked = asked || a == "-h" || a.rfind("--help", 0) == 0 || a.rfind("--version", 0) == 0;
        FUZZ_CHECK(asked);
        return 0;
    }
    const app::AppConfig& c = r.config;
    if (c.dt) FUZZ_CHECK(*c.dt >= 1e-4 && *c.dt <= 1 && static_cast<float>(*c.dt) > 0);
    if (c.seconds) FUZZ_CHECK(std::isfinite(*c.seconds) && *c.seconds > 0);
    if (c.frames) FUZZ_CHECK(*c.frames >= 1);
    FUZZ_CHECK(c.dumpEvery >= 0);
    FUZZ_CHECK(c.screenshotPath.empty() || c.screenshotFrame >= 1);
    FUZZ_CHECK(c.width >= 1 && c.height >= 1);
    if (c.video.kind == app::VideoBehaviour::Kind::Timed)
        FUZZ_CHECK(std::isfinite(c.video.seconds) && c.video.seconds > 0);
    if (c.headless) FUZZ_CHECK(c.seconds || c.frames || !c.scriptPath.empty());
    return 0;
}
