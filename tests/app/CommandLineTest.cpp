/*
 * Feeds argument lists to app::ParseCommandLine and checks what comes back: Run with a filled
 * config, Exit with text to print, or Error with a message. Every case goes through Parse, which
 * builds the argv that a real program start would have. The rejection tests are tables that
 * compare message text, so a new case is one more row and a reworded message means changing its
 * rows. The default preference path and language come from environment variables, which the whole
 * process shares, so the test that changes them puts the saved values back at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Time.h"

using app::CommandLineResult;
using Outcome = CommandLineResult::Outcome;

namespace {

// Taking args by value lets the program name be put in front, and keeps the strings alive during
// the parse, since argv holds pointers into them. The pointers are collected after the insert
// because the insert moves the strings.
CommandLineResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "pursuit");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// --seconds is needed because a headless run without an end is refused, and --prefs keeps the
// preference path independent of the environment.
TEST(CommandLine, HeadlessDefaults) {
    auto r = Parse({"--headless", "--seconds", "1", "--prefs", "/tmp/p.db"});
    // The optional seconds is dereferenced below, so a failed parse has to end the test here.
    ASSERT_EQ(r.outcome, Outcome::Run) << r.message;
    const auto& c = r.config;
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(*c.seconds, 1.0);
    EXPECT_DOUBLE_EQ(c.FixedDt(), 1.0 / 60.0);
    EXPECT_EQ(c.width, 750);
    EXPECT_EQ(c.height, 1334);
    EXPECT_EQ(c.video.kind, app::VideoBehaviour::Kind::Complete);
    EXPECT_EQ(c.platform, engine::RuntimePlatform::Android);
    EXPECT_EQ(c.prefsPath, "/tmp/p.db");
    EXPECT_FALSE(c.seed);
}

// An empty command line is a window run. It needs an absolute XDG_DATA_HOME or HOME in the
// environment, or it ends in an error for want of a preference path.
TEST(CommandLine, WindowDefaultsAndEveryValue) {
    auto w = Parse({});
    ASSERT_EQ(w.outcome, Outcome::Run) << w.message;
    EXPECT_EQ(w.config.width, 450);
    EXPECT_EQ(w.config.height, 800);
    // A window run has no fixed frame time unless --dt gives one, while a headless run falls back
    // to 1/60 s.
    EXPECT_FALSE(w.config.dt);
    EXPECT_EQ(w.config.video.kind, app::VideoBehaviour::Kind::Timed);
    EXPECT_EQ(w.config.video.seconds, 3);
    EXPECT_EQ(w.config.gl, engine::GlDialect::Core);
    EXPECT_EQ(Parse({"--gl", "es"}).config.gl, engine::GlDialect::Es);
    EXPECT_EQ(Parse({"--gl", "core"}).config.gl, engine::GlDialect::Core);

    // Many options in one run, with size, video, platform and frame time away from the headless
    // defaults, so a value that is dropped or lands in the wrong field shows up. --dump-every is
    // accepted here because --dump comes with it.
    auto r = Parse({"--headless", "--frames", "10", "--dt", "0.05", "--size", "320x480", "--seed", "42",
                    "--now", "2024-02-29T23:59:58", "--lang", "zh_TW", "--platform", "ios", "--video", "2.5",
                    "--script", "s.jsonl", "--dump", "d.jsonl", "--dump-every", "5", "--host-log", "h.jsonl",
                    "--record", "r.jsonl", "--autopilot", "--prefs", "p.db"});
    ASSERT_EQ(r.outcome, Outcome::Run) << r.message;
    const auto& c = r.config;
    EXPECT_EQ(*c.frames, 10);
    EXPECT_EQ(c.FixedDt(), 0.05);
    EXPECT_EQ(c.width, 320);
    EXPECT_EQ(c.height, 480);
    EXPECT_EQ(*c.seed, 42u);
    // All six fields of the date differ from each other, so two swapped ones would change the
    // result, and the day is one that exists in leap years alone.
    EXPECT_EQ(*c.nowEpochSeconds, (engine::DateTime{2024, 2, 29, 23, 59, 58}.ToEpochSeconds()));
    EXPECT_EQ(c.language, engine::SystemLanguage::ChineseTraditional);
    EXPECT_EQ(c.platform, engine::RuntimePlatform::IPhone);
    EXPECT_EQ(c.video.kind, app::VideoBehaviour::Kind::Timed);
    EXPECT_EQ(c.video.seconds, 2.5);
    EXPECT_EQ(c.scriptPath, "s.jsonl");
    EXPECT_EQ(c.dumpEvery, 5);
    EXPECT_EQ(c.hostLogPath, "h.jsonl");
    EXPECT_EQ(c.recordPath, "r.jsonl");
    EXPECT_TRUE(c.autopilot);
}

// The old values are copied into strings because setenv may invalidate the pointers getenv gave.
// The checks are EXPECT and not ASSERT, so that a failure still reaches the restoring lines at the
// end.
TEST(CommandLine, DefaultsFromTheEnvironment) {
    std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string oldLang = std::getenv("LANG") ? std::getenv("LANG") : "";
    std::string oldAll = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
    setenv("XDG_DATA_HOME", "/data", 1);
    // LC_ALL and LC_MESSAGES take precedence over LANG, so both have to go before LANG can decide
    // the language.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "zh_CN.UTF-8", 1);
    auto r = Parse({});
    EXPECT_EQ(r.config.prefsPath, "/data/pursuit/prefs.db");
    EXPECT_EQ(r.config.language, engine::SystemLanguage::ChineseSimplified);
    // LANG is still zh_CN here, so an English result shows that LC_ALL wins.
    setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(Parse({}).config.language, engine::SystemLanguage::English);
    // Keeps a HOME that is already set and supplies one otherwise, so that the fallback path can
    // be computed from it.
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/home/x", 1);
    const std::string fallback = std::string(std::getenv("HOME")) + "/.local/share/pursuit/prefs.db";
    // No shell expands the tilde here, so "~/data" is as relative as "data", and the path under
    // HOME is used instead.
    for (const char* relative : {"data", "./data", "~/data", ""}) {
        SCOPED_TRACE(relative);
        setenv("XDG_DATA_HOME", relative, 1);
        EXPECT_EQ(Parse({}).config.prefsPath, fallback) << "a relative XDG_DATA_HOME is ignored";
    }
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Parse({}).config.prefsPath, fallback);
    const std::string home = std::getenv("HOME");
    // XDG_DATA_HOME is unset by now, so a relative HOME leaves no candidate. That is an error,
    // rather than a path that depends on the working directory.
    for (const char* relative : {"home", ""}) {
        setenv("HOME", relative, 1);
        auto none = Parse({});
        EXPECT_EQ(none.outcome, Outcome::Error);
        EXPECT_EQ(none.message, "--prefs: no default location (neither XDG_DATA_HOME nor HOME is set to an absolute path)");
    }
    setenv("HOME", home.c_str(), 1);

    // An empty saved value stands for a variable that was not set, so it is removed again.
    auto restore = [](const char* n, const std::string& v) { v.empty() ? unsetenv(n) : setenv(n, v.c_str(), 1); };
    restore("XDG_DATA_HOME", oldXdg);
    restore("LANG", oldLang);
    restore("LC_ALL", oldAll);
}

TEST(CommandLine, RejectsBadInputWithOneLine) {
    // A null message leaves the wording open, but the row must still give an error with a
    // non-empty message of one line.
    struct Bad {
        std::vector<std::string> args;
        const char* message;
    };
    // Some rows also settle which complaint comes first: "--headless -headless" has no end to its
    // run either, yet the misspelt option is what gets reported. In the last row -odd.db is a
    // valid value, being attached with an equals sign, and the error is about -prefs.
    const Bad cases[] = {
        {{"--bogus"}, "unknown option --bogus (see --help)"},
        {{"extra"}, "unexpected argument 'extra' (see --help)"},
        {{"--seconds"}, nullptr},
        {{"--seconds", "0"}, "--seconds: expected a positive number of seconds, got '0'"},
        {{"--seconds", "1s"}, "--seconds: expected a positive number of seconds, got '1s'"},
        {{"--frames", "2.5"}, "--frames: expected a whole number of at least 1, got '2.5'"},
        {{"--dt", "-0.1"}, "--dt: expected a frame time from 0.0001 to 1 second, got '-0.1'"},
        {{"--size", "750"}, "--size: expected WIDTHxHEIGHT in pixels such as 750x1334, got '750'"},
        {{"--size", "0x10"}, "--size: expected WIDTHxHEIGHT in pixels such as 750x1334, got '0x10'"},
        {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 18446744073709551615, got '-1'"},
        {{"--now", "2024-02-30T00:00:00"}, "--now: expected a date and time YYYY-MM-DDTHH:MM:SS, got '2024-02-30T00:00:00'"},
        {{"--lang", "1x"}, "--lang: expected a language code such as en_US, zh_CN or zh_TW, got '1x'"},
        {{"--platform", "web"}, "--platform: expected android, editor or ios, got 'web'"},
        {{"--gl", "gles"}, "--gl: expected core or es, got 'gles'"},
        {{"--video", "sometimes"}, "--video: expected complete, never or a positive number of seconds, got 'sometimes'"},
        {{"--prefs", ""}, "--prefs: expected a file path, got ''"},
        {{"--dump-every", "3"}, "--dump-every needs --dump FILE"},
        {{"--screenshot", "a.png"}, "--screenshot FILE and --at-frame N go together"},
        {{"--headless", "--frames", "1", "--screenshot", "a.png", "--at-frame", "1"},
         "--screenshot needs the window; it cannot be used with --headless"},
        {{"--headless"}, "--headless needs --seconds, --frames or --script to know when to stop"},
        // One dash: CLI11 alone would read -headless as -h, help, and exit 0.
        {{"-headless", "--frames", "1"}, "unknown option -headless (long options take two dashes: --headless) (see --help)"},
        {{"--headless", "--frames", "1", "-help"}, "unknown option -help (long options take two dashes: --help) (see --help)"},
        {{"-hx"}, "unknown option -hx (see --help)"},
        {{"--headless", "-headless"}, "unknown option -headless (long options take two dashes: --headless) (see --help)"},
        // A flag with a value: CLI11 alone read --headless=false as a window run, --autopilot=2 as on.
        {{"--headless=false", "--frames", "1"}, "--headless takes no value, got 'false'"},
        {{"--headless", "--frames", "1", "--autopilot=2"}, "--autopilot takes no value, got '2'"},
        {{"--prefs=-odd.db", "-prefs", "p.db"}, "unknown option -prefs (long options take two dashes: --prefs) (see --help)"},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        auto r = Parse(c.args);
        EXPECT_EQ(r.outcome, Outcome::Error);
        if (c.message) {
            EXPECT_EQ(r.message, c.message);
        }
        EXPECT_FALSE(r.message.empty());
        EXPECT_EQ(r.message.find('\n'), std::string::npos);
    }
}

// Values at the edges of what their option can mean, and dates read to the letter.
TEST(CommandLine, ChecksNumbersAtTheirEdgesAndDatesStrictly) {
    // The meaning of message depends on the option: for --now it is a label shown when the check
    // fails, for the others it is the start of the expected error.
    struct Case {
        std::vector<std::string> args;
        const char* message;  // null: accepted
    };
    // Ends at the opening quote, so one prefix serves every rejected --dt row whatever value it
    // echoes.
    const char* dtRange = "--dt: expected a frame time from 0.0001 to 1 second, got '";
    const std::string now = "--now: expected a date and time YYYY-MM-DDTHH:MM:SS, got '";
    // Several rows sit on either side of a limit: 0.00009 fails where 1e-4 passes, and
    // 9223372036854775808, which is 2^63, fails where 2^63 - 1, the largest signed 64-bit number,
    // passes. A frame count that is too large gets a message naming both ends of the range, while
    // 0 gets the shorter one.
    const Case cases[] = {
        {{"--dt", "1e-50"}, dtRange},  // a float frame time of 0: the run would never end
        {{"--dt", "0.00009"}, dtRange},
        {{"--dt", "1.5"}, dtRange},
        {{"--dt", "0"}, dtRange},
        {{"--dt", "1e-4"}, nullptr},
        {{"--dt", "1"}, nullptr},
        {{"--frames", "0"}, "--frames: expected a whole number of at least 1, got '0'"},
        {{"--frames", "-0"}, "--frames: expected a whole number of at least 1, got '-0'"},
        {{"--dump", "d", "--dump-every", "0"}, "--dump-every: expected a whole number of at least 1, got '0'"},
        {{"--screenshot", "a.png", "--at-frame", "0"}, "--at-frame: expected a whole number of at least 1, got '0'"},
        {{"--frames", "9223372036854775808"},
         "--frames: expected a whole number from 1 to 9223372036854775807, got '9223372036854775808'"},
        {{"--frames", "9223372036854775807"}, nullptr},
        {{"--now", "2026-2-8T1:0:0"}, "missing digits"},
        {{"--now", " 2026-02-28T10:00:00"}, "leading space"},
        {{"--now", "2026-02- 8T10:00:00"}, "space for a digit"},
        {{"--now", "2026-02-28T10:00:00 "}, "trailing space"},
        {{"--now", "2026-02-28T10:00:00Z"}, "trailing junk"},
        {{"--now", "2026-02-28T10:00"}, "missing seconds"},
        {{"--now", "2026-02-28 10:00:00"}, "no T"},
        {{"--now", "2026-02-31T00:00:00"}, "no such day"},
        {{"--now", "2025-02-29T00:00:00"}, "no leap day"},
        {{"--now", "2026-02-28T25:00:00"}, "no such hour"},
        {{"--now", "2026-02-28T23:60:00"}, "no such minute"},
        {{"--now", "2024-02-29T23:59:59"}, nullptr},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // Appended at the end, so that accepted rows need no default path from the environment and
        // args[0] and args[1] remain the row's own option and value.
        args.insert(args.end(), {"--prefs", "p.db"});
        SCOPED_TRACE(args[0] + " " + args[1]);
        auto r = Parse(args);
        if (!c.message) {
            EXPECT_EQ(r.outcome, Outcome::Run) << r.message;
            continue;
        }
        EXPECT_EQ(r.outcome, Outcome::Error);
        // For --now the whole message is compared, with the value echoed as given: the row with
        // the leading space expects it inside the quotes. In the other branch, rfind with position
        // 0 is a test for "starts with".
        if (args[0] == "--now") EXPECT_EQ(r.message, now + args[1] + "'") << c.message;
        else EXPECT_EQ(r.message.rfind(c.message, 0), 0u) << r.message;
    }
}

// Whatever an argument holds, the message about it is one line of printable text.
TEST(CommandLine, MessagesEscapeWhatTheyEcho) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // "\\n" in an expected message is a backslash and an n, two printable characters for the one
    // control character passed in. Option names and stray arguments are escaped just as values
    // are.
    const Case cases[] = {
        {{"--lang", "en\nUS"}, "--lang: expected a language code such as en_US, zh_CN or zh_TW, got 'en\\nUS'"},
        {{"--platform", "\x1b[31mweb"}, "--platform: expected android, editor or ios, got '\\x1b[31mweb'"},
        {{"--seconds", "1\r\n"}, "--seconds: expected a positive number of seconds, got '1\\r\\n'"},
        {{"--bogus\nline"}, "unknown option --bogus\\nline (see --help)"},
        {{"two\tcols"}, "unexpected argument 'two\\tcols' (see --help)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto r = Parse(c.args);
        EXPECT_EQ(r.outcome, Outcome::Error);
        EXPECT_EQ(r.message, c.message);
    }
    // 5000 digits without an x are no size, so the value ends up in an error message. A length
    // below 400 means that most of it was left out.
    auto r = Parse({"--size", std::string(5000, '9')});
    EXPECT_LT(r.message.size(), 400u) << "a long value is cut in the message";
}

// Help and version come back as Exit with their text in message, which leaves printing and ending
// the process to the caller.
TEST(CommandLine, HelpAndVersionExitWithText) {
    auto h = Parse({"--help"});
    EXPECT_EQ(h.outcome, Outcome::Exit);
    EXPECT_NE(h.message.find("--dump-every"), std::string::npos);
    EXPECT_EQ(Parse({"-h"}).outcome, Outcome::Exit);
    // After --dump, -h is that option's value, although -h on its own asks for help.
    auto odd = Parse({"--headless", "--frames", "1", "--prefs", "-odd.db", "--dump", "-h"});
    ASSERT_EQ(odd.outcome, Outcome::Run) << "values that start with a dash are values: " << odd.message;
    EXPECT_EQ(odd.config.prefsPath, "-odd.db");
    EXPECT_EQ(odd.config.dumpPath, "-h");
    auto v = Parse({"--version"});
    EXPECT_EQ(v.outcome, Outcome::Exit);
    // Pins the program name and the space after it, and leaves the version free to change.
    EXPECT_EQ(v.message.rfind("pursuit ", 0), 0u);
}

}  // namespace
