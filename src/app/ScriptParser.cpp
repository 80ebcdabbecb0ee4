/*
 * Turns script text into a list of ScriptActions, or into one error line. Load reads a regular
 * file whole, within the size limit, and hands the text to Parse, which cuts it at newlines and
 * sends each line that is not blank through ParseLine. The helpers under ParseLine report a bad
 * value by throwing LineError without a position; Parse catches it and adds the file and line
 * number. The first fault ends the reading, and the actions gathered so far are dropped.
 */
#include "app/ScriptParser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <vector>

#include "app/Printable.h"

namespace app {

namespace {

using Json = nlohmann::json;

struct LineError {
    std::string what;
};

bool IsTimeMember(const std::string& k) { return k == "at" || k == "frame"; }

void ReadTime(const std::string& key, const Json& v, ScriptAction& a) {
    if (key == "at") {
        // The type test must come first: get<double>() on a value that is not a number throws the
        // JSON library's own exception, which Parse does not catch.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
            throw LineError{"\"at\" must be a number of seconds, 0 or more"};
        a.when = ScriptAction::When::At;
        a.at = v.get<double>();
    } else {
        // 2^63 is exact as a double; every whole double below it converts to int64 exactly.
        constexpr double kFirstTooLarge = 9223372036854775808.0;
        // A number written as 3.0 is stored as a float and still counts as frame 3; 3.5 is
        // refused.
        const bool whole = v.is_number_integer() || (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>());
        if (!whole || v.get<double>() < 0) throw LineError{"\"frame\" must be a whole number, 0 or more"};
        // is_number_integer() is true for unsigned values too, so the unsigned test comes first.
        // It stops 9223372036854775808, which would otherwise turn negative in the conversion to
        // int64 below.
        const bool fits = v.is_number_unsigned()  ? v.get<std::uint64_t>() <= INT64_MAX
                          : v.is_number_integer() ? true
                                                  : v.get<double>() < kFirstTooLarge;
        if (!fits) throw LineError{"\"frame\" must be at most 9223372036854775807"};
        a.when = ScriptAction::When::Frame;
        a.frame = v.is_number_integer() ? v.get<std::int64_t>() : static_cast<std::int64_t>(v.get<double>());
    }
}

engine::Vec2 ReadPoint(const std::string& key, const Json& v) {
    // Pixels are floats: a coordinate beyond a float's range has no meaning as one.
    auto pixel = [](const Json& n) { return n.is_number() && std::fabs(n.get<double>()) <= FLT_MAX; };
    if (!v.is_array() || v.size() != 2 || !pixel(v[0]) || !pixel(v[1]))
        throw LineError{"\"" + key + "\" must be [x, y] in screen pixels"};
    return {static_cast<float>(v[0].get<double>()), static_cast<float>(v[1].get<double>())};
}

// For actions that carry no data. 1, "true" and false are all refused, so a line such as {"at": 1,
// "quit": false} is an error, not a line without effect.
void RequireTrue(const std::string& key, const Json& v) {
    if (!v.is_boolean() || !v.get<bool>()) throw LineError{"\"" + key + "\" must be true"};
}

engine::Key ReadKey(const std::string& key, const Json& v) {
    if (!v.is_string()) throw LineError{"\"" + key + "\" must be a key name such as \"Escape\""};
    auto k = engine::KeyFromName(v.get<std::string>());
    if (!k) throw LineError{"unknown key name \"" + Printable(v.get<std::string>()) + "\""};
    return *k;
}

// Sets the kind and only the field that kind uses; the other fields keep their defaults. An
// unknown name ends here too, so a misspelt "at" is reported as an unknown action.
void ReadAction(const std::string& key, const Json& v, ScriptAction& a) {
    using K = ScriptAction::Kind;
    if (key == "tap") {
        if (!v.is_string() || v.get<std::string>().empty()) throw LineError{"\"tap\" must be a control name"};
        a.kind = K::Tap;
        a.control = v.get<std::string>();
    } else if (key == "down" || key == "move") {
        a.kind = key == "down" ? K::Down : K::Move;
        a.position = ReadPoint(key, v);
    } else if (key == "up" || key == "dump" || key == "quit") {
        RequireTrue(key, v);
        a.kind = key == "up" ? K::Up : key == "dump" ? K::Dump : K::Quit;
    } else if (key == "key" || key == "keydown" || key == "keyup") {
        a.kind = key == "key" ? K::Key : key == "keydown" ? K::KeyDown : K::KeyUp;
        a.key = ReadKey(key, v);
    } else {
        throw LineError{"unknown action \"" + Printable(key) + "\""};
    }
}

ScriptAction ParseLine(std::string_view text) {
    // The JSON reader keeps the last of a key given twice; a line that says two things is refused.
    std::vector<std::set<std::string>> keys;
    std::optional<std::string> repeated;
    auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) keys.emplace_back();
        else if (event == Json::parse_event_t::object_end) keys.pop_back();
        else if (event == Json::parse_event_t::key && !keys.empty() && !repeated &&
                 !keys.back().insert(parsed.get<std::string>()).second)
            repeated = parsed.get<std::string>();
        // True keeps the parsed value; the callback only watches, and the repeat is reported once
        // the parse is over.
        return true;
    };
    // With false as the last argument, malformed text gives a discarded value instead of an
    // exception.
    Json j = Json::parse(text, watch, false);
    if (j.is_discarded()) throw LineError{"not valid JSON"};
    if (repeated) throw LineError{"\"" + Printable(*repeated) + "\" is given twice"};
    if (!j.is_object()) throw LineError{"expected a JSON object"};
    ScriptAction a;
    int times = 0, actions = 0;
    // Members come sorted by key, not in written order, so of two bad members the one with the
    // alphabetically earlier key is reported.
    for (const auto& [key, value] : j.items()) {
        if (IsTimeMember(key)) {
            if (++times > 1) throw LineError{"give one time, \"at\" or \"frame\", not both"};
            ReadTime(key, value, a);
        } else {
            if (++actions > 1) throw LineError{"one action per line"};
            ReadAction(key, value, a);
        }
    }
    if (times == 0) throw LineError{"missing time: \"at\" (seconds) or \"frame\""};
    if (actions == 0) throw LineError{"missing action"};
    return a;
}

// The carriage return is included so that an empty line of a file with CRLF endings is blank too.
bool IsBlank(std::string_view s) {
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\r') return false;
    return true;
}

}  // namespace

std::optional<Script> ScriptParser::Parse(std::string_view text, std::string_view file, std::string& error) {
    Script script;
    script.file = std::string(file);
    double lastAt = 0;
    std::int64_t lastFrame = 0;
    int lineNo = 0;
    std::size_t pos = 0;
    // A last line without a newline is still read: its end is text.size(), and pos then moves one
    // past it and stops the loop. Empty text is one blank line and gives a script without actions,
    // not an error.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before the blank test, so skipped lines keep the reported numbers in step with
        // the file.
        ++lineNo;
        if (IsBlank(line)) continue;
        try {
            // The JSON reader would stop at a NUL and take the rest of the line for its end.
            if (line.find('\0') != std::string_view::npos) throw LineError{"holds a NUL byte"};
            ScriptAction a = ParseLine(line);
            a.line = lineNo;
            // Each kind of time is checked against the last one of its kind; the lines still run
            // in file order.
            if (a.when == ScriptAction::When::At) {
                // Equal times pass, so several lines can share one. A frame line in between resets
                // nothing: "at" 2, "frame" 5, "at" 1 is refused because 1 is less than 2.
                if (a.at < lastAt)
                    throw LineError{"time goes backwards (\"at\" " + Json(a.at).dump() + " after " + Json(lastAt).dump() + ")"};
                lastAt = a.at;
            } else {
                if (a.frame < lastFrame)
                    throw LineError{"time goes backwards (\"frame\" " + std::to_string(a.frame) + " after " +
                                    std::to_string(lastFrame) + ")"};
                lastFrame = a.frame;
            }
            script.actions.push_back(std::move(a));
        } catch (const LineError& e) {
            error = "script " + Printable(file) + ":" + std::to_string(lineNo) + ": " + e.what;
            return std::nullopt;
        }
    }
    return script;
}

namespace {

// Closes the descriptor it holds.
struct Fd {
    int fd = -1;
    // A failed open leaves a negative number, which is not closed. A copy would close the same
    // descriptor a second time, so the holder stays in one place.
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::optional<Script> ScriptParser::Load(const std::string& path, std::string& error) {
    auto fail = [&](const std::string& what) {
        error = "script " + Printable(path) + ": " + what;
        return std::nullopt;
    };
    // Opened without blocking (a FIFO with no writer would wait forever) and read only when it
    // is a regular file: a device or a pipe may never end.
    Fd in{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (in.fd < 0) return fail(std::string("cannot read it (") + std::strerror(errno) + ")");
    struct stat st {};
    // Asks about the open descriptor, not the path, so the file examined is the one read below
    // even if the path is replaced meanwhile.
    if (::fstat(in.fd, &st) != 0) return fail(std::string("cannot read it (") + std::strerror(errno) + ")");
    if (S_ISDIR(st.st_mode)) return fail("is a directory");
    if (!S_ISREG(st.st_mode)) return fail("not a regular file");
    // Exactly 16777216 bytes pass; one more is refused before anything is read.
    if (st.st_size > static_cast<off_t>(kMaxScriptBytes)) return fail("larger than 16 MiB");
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(in.fd, buffer, sizeof buffer);
        // A signal can interrupt the read, as the handlers of QuitSignals do not restart system
        // calls; nothing was read then, so it is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::string("cannot read it (") + std::strerror(errno) + ")");
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read is held to the same size.
        if (text.size() > kMaxScriptBytes) return fail("larger than 16 MiB");
    }
    return Parse(text, path, error);
}

}  // namespace app
