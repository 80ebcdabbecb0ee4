/*
 * Turns the program's arguments into a checked AppConfig, or into a message and an outcome that
 * says why there is nothing to run. The raw arguments are first scanned for shapes CLI11 would
 * misread, then CLI11 splits them, leaving option values as plain text, and last those texts are
 * converted and checked against each other. The converters report a bad value by throwing
 * BadValue, which ParseCommandLine turns into an Error outcome, so the first problem found is the
 * one reported.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <limits>
#include <optional>
#include <string_view>

#include "app/AppInfo.h"
#include "app/Printable.h"
#include "engine/core/Time.h"

namespace app {

namespace {

// Thrown only inside this file, while checking values after CLI11 has split the arguments.
struct BadValue {
    // The complete text for the user; ParseCommandLine copies it into the result unchanged.
    std::string message;
};

// Never returns, which lets callers dereference their optional straight after the check that calls
// it.
[[noreturn]] void Fail(std::string_view option, std::string_view expected, std::string_view got) {
    throw BadValue{std::string(option) + ": expected " + std::string(expected) + ", got '" + Printable(got) + "'"};
}

// The whole text must be a number: "1.5s" is refused because parsing stops before the s. The words
// inf and nan do parse, so finiteness is tested separately.
std::optional<double> ToDouble(std::string_view s) {
    double v = 0;
#if __cpp_lib_to_chars >= 201611L
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
#else
    // A library without the floating-point from_chars (emscripten's libc++): strtod, held to
    // the same plain decimal form, which has no sign '+', no blanks and no hexadecimal.
    if (s.empty() || s.find_first_of("+xX \t\n\v\f\r") != std::string_view::npos) return std::nullopt;
    // strtod needs a terminating NUL, which a string_view does not promise.
    const std::string text(s);
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old ERANGE would otherwise
    // reject a good number.
    errno = 0;
    v = std::strtod(text.c_str(), &end);
    if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
#endif
    return v;
}

// from_chars takes no leading blank or plus sign, and a minus only for signed types, so "-1" fails
// for an unsigned Int. A value too large for Int also gives nullopt, so callers can't tell
// overflow from bad text by the result alone.
template <class Int>
std::optional<Int> ToInt(std::string_view s) {
    Int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

double PositiveSeconds(std::string_view option, const std::string& text) {
    auto v = ToDouble(text);
    if (!v || *v <= 0) Fail(option, "a positive number of seconds", text);
    return *v;
}

// The loop advances by a float: a smaller step would round to nothing (a run that never ends),
// a longer one is more than the clock cuts a frame to anyway.
double FrameTime(const std::string& text) {
    auto v = ToDouble(text);
    if (!v || *v < AppConfig::kMinFrameTime || *v > AppConfig::kMaxFrameTime)
        Fail("--dt", "a frame time from 0.0001 to 1 second", text);
    return *v;
}

std::int64_t PositiveCount(std::string_view option, const std::string& text) {
    // Tells a number that is too large from text that is no number. "9223372036854775808" is all
    // digits but overflows, so its message names the upper limit; "12x", "-3" and "0" get the
    // plainer message below.
    bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    auto v = ToInt<std::int64_t>(text);
    if (digits && !v) Fail(option, "a whole number from 1 to 9223372036854775807", text);
    if (!v || *v < 1) Fail(option, "a whole number of at least 1", text);
    return *v;
}

// Exactly YYYY-MM-DDTHH:MM:SS with every digit present, then a real calendar date and time.
bool ParseNow(const std::string& text, engine::DateTime& out) {
    // A d stands for any digit and every other character for itself. The equal length checked next
    // keeps the loop's index inside the text.
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != kShape.size()) return false;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        // isdigit is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes, hence the cast.
        bool ok = kShape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0 : text[i] == kShape[i];
        if (!ok) return false;
    }
    return engine::DateTime::Parse(text.c_str(), out);
}

// Splits at the first x, so "750x1334" gives 750 and 1334, while "750x1334x2" leaves "1334x2" for
// the height, which ToInt refuses. The config is written after both numbers pass, so width and
// height change together or not at all.
void ParseSize(const std::string& text, AppConfig& c) {
    constexpr int kMax = 16384;
    auto x = text.find('x');
    auto w = x == std::string::npos ? std::nullopt : ToInt<int>(std::string_view(text).substr(0, x));
    auto h = x == std::string::npos ? std::nullopt : ToInt<int>(std::string_view(text).substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > kMax || *h > kMax)
        Fail("--size", "WIDTHxHEIGHT in pixels such as 750x1334", text);
    c.width = *w;
    c.height = *h;
}

// Checks the form and not whether the language exists: two or three letters, then optionally a
// separator and more. "en_US.UTF-8" passes; "C" and "english" fail on their letter count.
bool LooksLikeLocale(std::string_view s) {
    std::size_t letters = 0;
    while (letters < s.size() && std::isalpha(static_cast<unsigned char>(s[letters]))) ++letters;
    if (letters < 2 || letters > 3) return false;
    for (char ch : s.substr(letters))
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '-' && ch != '.' && ch != '@')
            return false;
    // The loop above also lets digits through, so "en1" gets this far and is refused here: what
    // follows the letters must start with a separator.
    return letters == s.size() || s[letters] == '_' || s[letters] == '-' || s[letters] == '.' || s[letters] == '@';
}

// The two words are tried before the number, so "5" becomes a Timed video of 5 seconds, and zero
// or a negative length is refused.
VideoBehaviour ParseVideo(const std::string& text) {
    if (text == "complete") return {VideoBehaviour::Kind::Complete, 0};
    if (text == "never") return {VideoBehaviour::Kind::Never, 0};
    auto v = ToDouble(text);
    if (!v || *v <= 0) Fail("--video", "complete, never or a positive number of seconds", text);
    return {VideoBehaviour::Kind::Timed, *v};
}

// CLI11's own messages may end in a newline and quote the argument they stumbled on.
std::string OneLine(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return Printable(s);
}

// What CLI11 would read otherwise than it looks: "-headless" as the short flags -h -e -a ...,
// that is as a call for help (every option here but -h is long, so one dash and several letters
// is a mistake), and "--autopilot=2" or "--headless=false" as flags with a value. Values are
// skipped: "--prefs -odd.db" names a file. Returns the message, or nothing.
std::optional<std::string> MisshapenArgument(const CLI::App& cli, int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The length test lets "-h" and a lone "-" through to CLI11.
        if (arg.size() > 2 && arg[0] == '-' && arg[1] != '-') {
            // Adding a dash turns "-headless" into "--headless"; when that is a real option, the
            // message suggests it.
            const bool known = cli.get_option_no_throw("-" + std::string(arg)) != nullptr;
            return "unknown option " + Printable(arg) +
                   (known ? " (long options take two dashes: -" + Printable(arg) + ")" : std::string()) + " (see --help)";
        }
        if (arg.size() <= 2 || arg.substr(0, 2) != "--") continue;
        const std::size_t equals = arg.find('=');
        const CLI::Option* option = cli.get_option_no_throw(std::string(arg.substr(0, equals)));
        // Unknown long names are left for the parse, which collects them as extras.
        if (!option) continue;
        // An option that needs a value expects at least one item; a flag expects none.
        const bool takesValue = option->get_items_expected_min() > 0;
        // The value is the next argument, so it is stepped over and not judged as an option. With
        // "--prefs=x" it is in the same argument and nothing is skipped.
        if (equals == std::string_view::npos && takesValue) ++i;
        // "--headless=false" ends here with "--headless" as the name and "false" as the refused
        // value. Help and version are exempt and go on to CLI11.
        if (equals != std::string_view::npos && !takesValue && option != cli.get_help_ptr() &&
            option != cli.get_version_ptr())
            return Printable(arg.substr(0, equals)) + " takes no value, got '" + Printable(arg.substr(equals + 1)) + "'";
    }
    return std::nullopt;
}

}  // namespace

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    CommandLineResult result;
    AppConfig& c = result.config;

    CLI::App cli{"Pursuit: a car chase. Without options it opens the game window.", kProgramName};
    cli.set_version_flag("--version", std::string(kProgramName) + " " + kProgramVersion);

    // CLI11 keeps references to these strings and fills them during the parse, so they must live
    // as long as the options are in use. Holding text lets the checks below apply their own ranges
    // and wording.
    std::string seconds, frames, dt, size, seed, prefs, now, lang, platform, video, script, dump, dumpEvery,
        hostLog, screenshot, atFrame, record, gl;
    // Flags write straight into the config during the parse, so c.headless is already settled when
    // the checks below read it.
    cli.add_flag("--headless", c.headless, "no window and no GPU; fixed frame time");
    auto* oSeconds = cli.add_option("--seconds", seconds, "stop after S seconds of the run's real time (a paused game still ends)")->type_name("S");
    auto* oFrames = cli.add_option("--frames", frames, "stop after N frames")->type_name("N");
    auto* oDt = cli.add_option("--dt", dt, "fixed frame time in seconds (headless default 1/60)")->type_name("S");
    auto* oSize = cli.add_option("--size", size, "screen size in pixels (headless 750x1334, window 450x800)")
                      ->type_name("WxH");
    auto* oSeed = cli.add_option("--seed", seed, "random seed")->type_name("N");
    auto* oPrefs = cli.add_option("--prefs", prefs, "preference database")->type_name("PATH");
    auto* oNow = cli.add_option("--now", now, "local date and time at start")->type_name("YYYY-MM-DDTHH:MM:SS");
    auto* oLang = cli.add_option("--lang", lang, "device language such as en_US, zh_CN, zh_TW")->type_name("CODE");
    auto* oPlatform = cli.add_option("--platform", platform, "bridge behaviour: android, editor or ios")
                          ->type_name("NAME");
    auto* oVideo = cli.add_option("--video", video, "rewarded videos: complete, never or SECONDS long")
                       ->type_name("MODE");
    auto* oScript = cli.add_option("--script", script, "input script (JSON Lines)")->type_name("FILE");
    auto* oDump = cli.add_option("--dump", dump, "state snapshots (JSON Lines)")->type_name("FILE");
    auto* oDumpEvery = cli.add_option("--dump-every", dumpEvery, "a snapshot every N frames")->type_name("N");
    auto* oHostLog = cli.add_option("--host-log", hostLog, "every host call (JSON Lines)")->type_name("FILE");
    auto* oShot = cli.add_option("--screenshot", screenshot, "write a frame as PNG (window only)")->type_name("FILE");
    auto* oAtFrame = cli.add_option("--at-frame", atFrame, "the frame --screenshot writes")->type_name("N");
    auto* oRecord = cli.add_option("--record", record, "record the input as a script")->type_name("FILE");
    cli.add_flag("--autopilot", c.autopilot, "a built-in driver steers the car");
    auto* oGl = cli.add_option("--gl", gl, "the window's OpenGL: core (3.3, default) or es (ES 3.0)")->type_name("core|es");

    // Has to come after the options are registered, because it looks names up in cli, and before
    // the parse, which would act on the misread forms.
    if (auto problem = MisshapenArgument(cli, argc, argv)) {
        result.outcome = CommandLineResult::Outcome::Error;
        result.message = *problem;
        return result;
    }
    // Extras are collected rather than thrown, so the message can name the first one plainly.
    cli.allow_extras(true);
    // Help and version requests arrive as exceptions derived from ParseError, so their handlers
    // must stand before the general one or they would be reported as errors.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.outcome = CommandLineResult::Outcome::Exit;
        result.message = cli.help();
        return result;
    } catch (const CLI::CallForVersion&) {
        result.outcome = CommandLineResult::Outcome::Exit;
        result.message = std::string(kProgramName) + " " + kProgramVersion + "\n";
        return result;
    } catch (const CLI::ParseError& e) {
        result.outcome = CommandLineResult::Outcome::Error;
        result.message = OneLine(e.what()) + " (see --help)";
        return result;
    }

    // The parse succeeded but left something over. A lone "-" is called an argument, since an
    // option needs at least one character after the dash.
    if (!cli.remaining().empty()) {
        const std::string first = cli.remaining().front();
        result.outcome = CommandLineResult::Outcome::Error;
        result.message = (first.size() > 1 && first[0] == '-' ? "unknown option " + Printable(first)
                                                                : "unexpected argument '" + Printable(first) + "'") +
                         " (see --help)";
        return result;
    }

    try {
        // Counts occurrences and does not look at the text, so an option given an empty value
        // still reaches its check.
        auto given = [](const CLI::Option* o) { return o->count() > 0; };
        auto nonEmpty = [](std::string_view option, const std::string& v) {
            if (v.empty()) Fail(option, "a file path", v);
            return v;
        };
        if (given(oSeconds)) c.seconds = PositiveSeconds("--seconds", seconds);
        if (given(oFrames)) c.frames = PositiveCount("--frames", frames);
        if (given(oDt)) c.dt = FrameTime(dt);
        // These defaults depend on the mode and must be set before --size and --video are applied
        // below, or they would overwrite what the user asked for. The frame time was read above,
        // so here it is filled in only when missing.
        if (c.headless) {
            c.width = AppConfig::kHeadlessWidth;
            c.height = AppConfig::kHeadlessHeight;
            if (!c.dt) c.dt = AppConfig::kHeadlessDt;
            c.video = {VideoBehaviour::Kind::Complete, 0};
        } else {
            c.video = {VideoBehaviour::Kind::Timed, AppConfig::kWindowedVideoSeconds};
        }
        if (given(oSize)) ParseSize(size, c);
        if (given(oSeed)) {
            // Unsigned, so zero is a valid seed and a negative number is refused.
            auto v = ToInt<std::uint64_t>(seed);
            if (!v) Fail("--seed", "a whole number from 0 to 18446744073709551615", seed);
            c.seed = *v;
        }
        c.prefsPath = given(oPrefs) ? nonEmpty("--prefs", prefs) : DefaultPrefsPath();
        // An empty --prefs has already been refused, so an empty path here means that no default
        // could be formed.
        if (c.prefsPath.empty()) throw BadValue{"--prefs: no default location (neither XDG_DATA_HOME nor HOME is set to an absolute path)"};
        if (given(oNow)) {
            engine::DateTime t;
            if (!ParseNow(now, t)) Fail("--now", "a date and time YYYY-MM-DDTHH:MM:SS", now);
            c.nowEpochSeconds = t.ToEpochSeconds();
        }
        if (given(oLang)) {
            if (!LooksLikeLocale(lang)) Fail("--lang", "a language code such as en_US, zh_CN or zh_TW", lang);
            c.language = engine::LanguageFromLocale(lang);
        } else {
            c.language = LanguageFromEnvironment();
        }
        if (given(oPlatform)) {
            if (platform == "android") c.platform = engine::RuntimePlatform::Android;
            else if (platform == "editor") c.platform = engine::RuntimePlatform::Editor;
            else if (platform == "ios") c.platform = engine::RuntimePlatform::IPhone;
            else Fail("--platform", "android, editor or ios", platform);
        }
        if (given(oVideo)) c.video = ParseVideo(video);
        if (given(oGl)) {
            if (gl == "core") c.gl = engine::GlDialect::Core;
            else if (gl == "es") c.gl = engine::GlDialect::Es;
            else Fail("--gl", "core or es", gl);
        }
        if (given(oScript)) c.scriptPath = nonEmpty("--script", script);
        if (given(oDump)) c.dumpPath = nonEmpty("--dump", dump);
        if (given(oDumpEvery)) {
            c.dumpEvery = PositiveCount("--dump-every", dumpEvery);
            // The interval is checked first, so a bad count is reported ahead of the missing file.
            if (!given(oDump)) throw BadValue{"--dump-every needs --dump FILE"};
        }
        if (given(oHostLog)) c.hostLogPath = nonEmpty("--host-log", hostLog);
        if (given(oShot)) c.screenshotPath = nonEmpty("--screenshot", screenshot);
        if (given(oAtFrame)) c.screenshotFrame = PositiveCount("--at-frame", atFrame);
        // Unequal means that one was given without the other; both or neither is fine.
        if (given(oShot) != given(oAtFrame)) throw BadValue{"--screenshot FILE and --at-frame N go together"};
        if (given(oShot) && c.headless) throw BadValue{"--screenshot needs the window; it cannot be used with --headless"};
        if (given(oRecord)) c.recordPath = nonEmpty("--record", record);
        // A script counts as a limit here, even without --seconds or --frames. A windowed run
        // needs none of the three.
        if (c.headless && !c.seconds && !c.frames && c.scriptPath.empty())
            throw BadValue{"--headless needs --seconds, --frames or --script to know when to stop"};
    } catch (const BadValue& e) {
        // Values assigned before the throw stay in the config, so it is meaningful only when the
        // outcome is not an error.
        result.outcome = CommandLineResult::Outcome::Error;
        result.message = e.message;
    }
    return result;
}

}  // namespace app
