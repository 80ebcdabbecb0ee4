// Input scripts: any bytes either parse into actions that keep the script's rules or give one
// line naming the file and the line.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzChecks.h"
#include "app/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view borrows the fuzzer's buffer, which has no closing NUL, so its length is the only
    // bound.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = app::ScriptParser::Parse(text, "s.jsonl", error);
    if (!script) {
        FUZZ_CHECK(IsOneLine(error));
        FUZZ_CHECK(error.rfind("script s.jsonl:", 0) == 0);
        return 0;
    }
    double lastAt = 0;
    std::int64_t lastFrame = 0;
    int lastLine = 0;
    for (const app::ScriptAction& a : script->actions) {
        // Strictly greater: two actions cannot share a line, and with lastLine starting at 0 the
        // numbers begin at 1 or later.
        FUZZ_CHECK(a.line > lastLine);
        lastLine = a.line;
        // Times and frames are ordered separately: frame 10, time 0.5, frame 12 passes, but frame
        // 9 after frame 10 fails even with a timed action between them.
        if (a.when == app::ScriptAction::When::At) {
            FUZZ_CHECK(std::isfinite(a.at) && a.at >= lastAt);
            lastAt = a.at;
        } else {
            FUZZ_CHECK(a.frame >= lastFrame);
            lastFrame = a.frame;
        }
        if (a.kind == app::ScriptAction::Kind::Down || a.kind == app::ScriptAction::Kind::Move)
            FUZZ_CHECK(std::isfinite(a.position.x) && std::isfinite(a.position.y));
        if (a.kind == app::ScriptAction::Kind::Tap) FUZZ_CHECK(!a.control.empty());
    }
    return 0;
}
