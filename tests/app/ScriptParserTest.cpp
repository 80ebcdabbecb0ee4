#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/ScriptParser.h"

using app::Script;
using app::ScriptAction;
using app::ScriptParser;
using K = ScriptAction::Kind;
using W = ScriptAction::When;

namespace {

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
        ASSERT_TRUE(s) << error;
        ASSERT_EQ(s->actions.size(), 1u);
        const ScriptAction& a = s->actions[0];
        EXPECT_EQ(a.line, 1);
        EXPECT_EQ(a.when, c.when);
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ScriptParser::Parse(c.text, "s.jsonl", error));
        EXPECT_EQ(error, c.message);
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(ScriptParser, OrdersEachKindOfTimeOnItsOwn) {
    std::string error;
    EXPECT_TRUE(ScriptParser::Parse("{\"at\":5,\"up\":true}\n{\"frame\":2,\"up\":true}\n{\"at\":5,\"up\":true}",
                                    "s.jsonl", error))
        << error;
}

TEST(ScriptParser, ReportsAnUnreadableFile) {
    std::string error;
    EXPECT_FALSE(ScriptParser::Load("/nonexistent/s.jsonl", error));
    EXPECT_EQ(error, "script /nonexistent/s.jsonl: cannot read it (No such file or directory)");
    EXPECT_FALSE(ScriptParser::Load("/tmp", error));
    EXPECT_EQ(error, "script /tmp: is a directory");
}

}  // namespace
