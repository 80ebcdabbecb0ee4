#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

// One place that checks for engine misuse, with the arming it last reported in.
struct MisuseSite {
    int reportedIn = -1;
};

// Engine misuse (a caller breaking an engine API's contract) fails softly but loudly: one error
// line naming the broken condition and where it was checked, then a fixed fallback, and the
// frame goes on. Each site speaks once: a misuse in a per-frame path would otherwise repeat
// sixty times a second and bury every other line of the log. Sites are plain statics, which is
// enough for the single thread the engine's calls are made on.
class Misuse {
public:
    // "engine misuse: <what> (<condition> does not hold) at <file>:<line>", unless this site
    // has already reported since the last Rearm.
    static void Report(MisuseSite& site, std::string_view condition, std::string_view what, std::string_view file,
                       int line);
    // Every site may report once more (tests meet the same sites many times in one process).
    static void Rearm();
    // `file` from its project folder on (src/..., tests/..., bench/...), as it reads in the log.
    static std::string_view ProjectPath(std::string_view file);

private:
    static int arming_;
};

// The name of a type as the compiler spells it (namespaces it shares with the engine may be left out).
template <class T>
std::string_view TypeName() {
    const std::string_view f = __PRETTY_FUNCTION__;  // "... [with T = engine::Camera; ...]" or "[T = ...]"
    const std::size_t from = f.find("T = ");
    if (from == std::string_view::npos) return f;
    const std::size_t to = f.find_first_of(";]", from);
    return f.substr(from + 4, to - from - 4);
}

}  // namespace engine

// ENGINE_REQUIRE(condition, what, fallback...): where `condition` fails, the misuse is reported
// (once for this site) and the fallback runs: `return`, `return value`, `continue`, or nothing.
// Written as if/else rather than do/while so that `continue` and `break` reach the caller's loop.
#define ENGINE_REQUIRE(condition, what, ...)                                                          \
    if (condition) [[likely]] {                                                                       \
    } else {                                                                                          \
        static ::engine::MisuseSite engineMisuseSite_;                                                \
        ::engine::Misuse::Report(engineMisuseSite_, #condition, what, __FILE__, __LINE__);            \
        __VA_ARGS__;                                                                                  \
    }
