/*
 * Checks how script text, one JSON object a line, becomes a list of timed actions, and which
 * message each rejected input produces. Most tests pass text to `Parse` along with a script name
 * that appears in its messages; the file tests go through `Load` with real paths. Either call
 * gives a result that tests false on failure and leaves the reason in the caller's error string.
 * Messages are compared in full, so a change of wording in the parser has to be made in these
 * tables too.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/ScriptParser.h"

using app::Script;
using app::ScriptAction;
using app::ScriptParser;
using K = ScriptAction::Kind;
using W = ScriptAction::When;

namespace {

// `time` holds seconds or a frame number, depending on `when`.
struct GoodLine {
    const char* text;
    W when;
    double time;
    K kind;
};

TEST(ScriptParser, ReadsEveryAction) {
    const GoodLine cases[] = {
        {R"({"at": 0.5, "tap": "StartBtn"})", W::At, 0.5, K::Tap},
        {R"({"frame": 3, "down": [10, 20.5]})", W::Frame, 3, K::Down},
        {R"({"frame": 3, "move": [11, 21]})", W::Frame, 3, K::Move},
        {R"({"up": true, "frame": 4})", W::Frame, 4, K::Up},
        {R"({"at": 1, "key": "Escape"})", W::At, 1, K::Key},
        {R"({"at": 1, "keydown": "E"})", W::At, 1, K::KeyDown},
        {R"({"at": 1, "keyup": "e"})", W::At, 1, K::KeyUp},
        {R"({"frame": 5.0, "dump": true})", W::Frame, 5, K::Dump},
        {R"({"at": 2, "quit": true})", W::At, 2, K::Quit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto s = ScriptParser::Parse(c.text, "s.jsonl", error);
        // This has to be an ASSERT: the lines below dereference the result, and the size check in
        // turn guards `actions[0]`.
        ASSERT_TRUE(s) << error;
        ASSERT_EQ(s->actions.size(), 1u);
        const ScriptAction& a = s->actions[0];
        EXPECT_EQ(a.line, 1);
        EXPECT_EQ(a.when, c.when);
        // Only the field that matches `when` is compared. The frame numbers here are small, so the
        // cast to double is exact.
        EXPECT_EQ(a.when == W::At ? a.at : static_cast<double>(a.frame), c.time);
        EXPECT_EQ(a.kind, c.kind);
    }
}

TEST(ScriptParser, KeepsValuesAndLineNumbersAcrossBlankLines) {
    std::string error;
    auto s = ScriptParser::Parse("\n{\"at\":0,\"tap\":\"ShopBtn\"}\n  \r\n{\"frame\":2,\"down\":[3,4]}\n"
                                 "{\"frame\":2,\"keyup\":\"P\"}",
                                 "s.jsonl", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->actions.size(), 3u);
    EXPECT_EQ(s->actions[0].line, 2);
    EXPECT_EQ(s->actions[0].control, "ShopBtn");
    EXPECT_EQ(s->actions[1].line, 4);
    EXPECT_EQ(s->actions[1].position, engine::Vec2(3, 4));
    EXPECT_EQ(s->actions[2].line, 5);
    EXPECT_EQ(s->actions[2].key, engine::Key::P);
}

TEST(ScriptParser, RejectsBadLinesWithTheirLineNumber) {
    struct Bad {
        const char* text;
        const char* message;
    };
    const Bad cases[] = {
        {"{\"at\":0,\"quit\":true}\n{\"at\": 1, \"tap\": ", "script s.jsonl:2: not valid JSON"},
        {"[1, 2]", "script s.jsonl:1: expected a JSON object"},
        {R"({"tap": "StartBtn"})", "script s.jsonl:1: missing time: \"at\" (seconds) or \"frame\""},
        {R"({"at": 1})", "script s.jsonl:1: missing action"},
        {R"({"at": 1, "frame": 2, "quit": true})", "script s.jsonl:1: give one time, \"at\" or \"frame\", not both"},
        {R"({"at": 1, "quit": true, "dump": true})", "script s.jsonl:1: one action per line"},
        {R"({"at": 1, "jump": true})", "script s.jsonl:1: unknown action \"jump\""},
        {R"({"at": 1, "key": "Hyper"})", "script s.jsonl:1: unknown key name \"Hyper\""},
        {"{\"at\": 2, \"quit\": true}\n\n{\"at\": 1.5, \"quit\": true}",
         "script s.jsonl:3: time goes backwards (\"at\" 1.5 after 2.0)"},
        {"{\"frame\": 9, \"up\": true}\n{\"frame\": 8, \"up\": true}",
         "script s.jsonl:2: time goes backwards (\"frame\" 8 after 9)"},
        {R"({"at": "1", "quit": true})", "script s.jsonl:1: \"at\" must be a number of seconds, 0 or more"},
        {R"({"at": -1, "quit": true})", "script s.jsonl:1: \"at\" must be a number of seconds, 0 or more"},
        {R"({"frame": 1.5, "quit": true})", "script s.jsonl:1: \"frame\" must be a whole number, 0 or more"},
        {R"({"frame": 1, "tap": 7})", "script s.jsonl:1: \"tap\" must be a control name"},
        {R"({"frame": 1, "down": [1]})", "script s.jsonl:1: \"down\" must be [x, y] in screen pixels"},
        {R"({"frame": 1, "move": ["1", 2]})", "script s.jsonl:1: \"move\" must be [x, y] in screen pixels"},
        {R"({"frame": 1, "up": false})", "script s.jsonl:1: \"up\" must be true"},
        {R"({"frame": 1, "keydown": 27})", "script s.jsonl:1: \"keydown\" must be a key name such as \"Escape\""},
        // The JSON reader alone keeps the last of a repeated key.
        {"{\"at\": 0, \"quit\": true}\n{\"at\": 1, \"at\": 2, \"tap\": \"StartBtn\"}",
         "script s.jsonl:2: \"at\" is given twice"},
        {R"({"frame": 1, "tap": "StartBtn", "tap": "ShopBtn"})", "script s.jsonl:1: \"tap\" is given twice"},
        {R"({"frame": 1, "fr\u0061me": 2, "up": true})", "script s.jsonl:1: \"frame\" is given twice"},
        {R"({"frame": 1, "up": true, "up": true})", "script s.jsonl:1: \"up\" is given twice"},
        {"{\"at\": 1, \"k\\ney\": 1, \"k\\ney\": 2}", "script s.jsonl:1: \"k\\ney\" is given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ScriptParser::Parse(c.text, "s.jsonl", error));
        EXPECT_EQ(error, c.message);
        // This matters for the last row, whose key decodes to a real line break that the message
        // must show escaped.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// Numbers at the edges of their types, bytes that end a JSON reader early, and names that would
// break the message's line.
TEST(ScriptParser, RejectsValuesAtTheEdgesAndKeepsMessagesOnOneLine) {
    using namespace std::string_literals;
    // The text is a std::string because two rows contain a NUL byte, where a plain C string would
    // end. Their `s` suffix keeps the full length.
    struct Bad {
        std::string text;
        const char* message;
    };
    // The first frame value is 2^63, one more than a signed 64-bit integer holds, and the second
    // is 2^64, which does not fit an unsigned one either. 1e39 is a valid double but exceeds the
    // range of a float, about 3.4e38. In the first NUL row the text before the NUL is a complete
    // action, so a reader that stopped there would accept the line.
    const Bad cases[] = {
        {R"({"frame": 9223372036854775808, "up": true})", "script s.jsonl:1: \"frame\" must be at most 9223372036854775807"},
        {R"({"frame": 18446744073709551616, "up": true})", "script s.jsonl:1: \"frame\" must be at most 9223372036854775807"},
        {R"({"frame": 1e30, "up": true})", "script s.jsonl:1: \"frame\" must be at most 9223372036854775807"},
        {R"({"frame": 9.2233720368547758e18, "up": true})", "script s.jsonl:1: \"frame\" must be at most 9223372036854775807"},
        {R"({"frame": 1, "move": [1e39, 0]})", "script s.jsonl:1: \"move\" must be [x, y] in screen pixels"},
        {R"({"frame": 1, "down": [0, -1e300]})", "script s.jsonl:1: \"down\" must be [x, y] in screen pixels"},
        {"{\"at\":0,\"quit\":true}\n{\"at\":1,\"quit\":true}\0{\"at\":0,\"jump\":1}"s,
         "script s.jsonl:2: holds a NUL byte"},
        {"\0\n{\"at\":0,\"quit\":true}"s, "script s.jsonl:1: holds a NUL byte"},
        {R"({"at": 1, "fly\naway": true})", "script s.jsonl:1: unknown action \"fly\\naway\""},
        {R"({"at": 1, "key": "Esc\u001bape"})", "script s.jsonl:1: unknown key name \"Esc\\x1bape\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ScriptParser::Parse(c.text, "s.jsonl", error));
        EXPECT_EQ(error, c.message);
    }
    std::string error;
    // The first line is at the limit and allowed; the second has the same digits with a decimal
    // point, and that alone makes the script fail.
    auto s = ScriptParser::Parse("{\"frame\": 9223372036854775807, \"up\": true}\n{\"frame\": 9223372036854775807.0, "
                                 "\"quit\": true}",
                                 "s.jsonl", error);
    ASSERT_FALSE(s) << "9223372036854775807.0 is 2^63 as a double";
    // The first value is the largest double below 2^63. Doubles of that size are 1024 apart, so it
    // is 2^63 - 1024 = 9223372036854774784, which converts exactly. The second frame is larger, so
    // time does not go backwards.
    s = ScriptParser::Parse("{\"frame\": 9.2233720368547748e18, \"up\": true}\n{\"frame\": 9223372036854775807, \"quit\": true}",
                            "s.jsonl", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->actions[0].frame, 9223372036854774784);
    EXPECT_EQ(s->actions[1].frame, INT64_MAX);
    // The script's own name is escaped too. An empty object lacks both time and action, and the
    // time is what gets reported.
    EXPECT_FALSE(ScriptParser::Parse("{}", "line\nbreak.jsonl", error));
    EXPECT_EQ(error, "script line\\nbreak.jsonl:1: missing time: \"at\" (seconds) or \"frame\"");
}

// Sources that never end or never open: devices, FIFOs with no writer, files beyond any script.
TEST(ScriptParser, ReadsOnlyRegularFilesOfASensibleSize) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("pursuit-script-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string fifo = (dir / "fifo").string(), big = (dir / "big.jsonl").string();
    // mkfifo fails if the path already exists. Returning early is still fine at this point, as the
    // helper thread has not been started.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    {
        // The inner scope closes the stream, so the line is on file before the size is changed.
        std::ofstream out(big);
        out << "{\"at\": 0, \"quit\": true}\n";
    }
    // One byte over the limit, the smallest size that must be refused.
    fs::resize_file(big, ScriptParser::kMaxScriptBytes + 1);  // sparse: the rest reads as NUL bytes

    // Should the read block on the FIFO, a writer that comes and goes lets it end, so the test
    // fails instead of hanging.
    std::atomic<bool> done{false};
    // Tries for about two seconds, 100 times 20 ms, unless `done` is set sooner.
    std::thread unblock([&] {
        for (int i = 0; i < 100 && !done; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // With O_NONBLOCK, opening a FIFO for writing fails at once when nobody is reading it.
            // It succeeds only if `Load` has it open, and the close then gives that reader its end
            // of file.
            int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
    });
    // The messages are strings because two of them include paths built at run time.
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {"/dev/zero", "script /dev/zero: not a regular file"},
        {fifo, "script " + fifo + ": not a regular file"},
        {big, "script " + big + ": larger than 16 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        // EXPECT, not ASSERT, from here to the join: an early return would destroy a thread that
        // is still joinable, which terminates the whole test program.
        EXPECT_FALSE(ScriptParser::Load(c.path, error));
        EXPECT_EQ(error, c.message);
    }
    // Set before the join so that the helper stops at its next check. The folder is removed only
    // after that, when nothing opens the FIFO any more.
    done = true;
    unblock.join();
    fs::remove_all(dir);
}

// Frame 2 after 5 seconds is not a step back, since the two kinds are never compared with each
// other. The second `at` of 5 shows that equal times are allowed.
TEST(ScriptParser, OrdersEachKindOfTimeOnItsOwn) {
    std::string error;
    EXPECT_TRUE(ScriptParser::Parse("{\"at\":5,\"up\":true}\n{\"frame\":2,\"up\":true}\n{\"at\":5,\"up\":true}",
                                    "s.jsonl", error))
        << error;
}

// A path that cannot be opened passes on the system's reason, while a directory gets a message of
// its own instead of the one for other non-regular files.
TEST(ScriptParser, ReportsAnUnreadableFile) {
    std::string error;
    EXPECT_FALSE(ScriptParser::Load("/nonexistent/s.jsonl", error));
    EXPECT_EQ(error, "script /nonexistent/s.jsonl: cannot read it (No such file or directory)");
    EXPECT_FALSE(ScriptParser::Load("/tmp", error));
    EXPECT_EQ(error, "script /tmp: is a directory");
}

}  // namespace
