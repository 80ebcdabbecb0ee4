// Keyboard steering played headless through the program, as a QA script plays it.
#include "ProgramRunner.h"

namespace {

using nlohmann::json;

class KeyboardStories : public ProgramRun {
protected:
    // A CarVsCops run in the given steering style with `key` held from 2.0 s to 2.5 s; the
    // car's position a second later.
    json PlayerAfter(const char* styleBtn, const char* key) {
        const std::string k = std::string("\"") + key + "\"";
        Write(P("script.jsonl"), std::string(R"({"at": 0.5, "down": [60, 1250]}
{"at": 0.55, "up": true}
{"at": 0.8, "tap": ")") + styleBtn + R"("}
{"at": 1.0, "tap": "CarVsCopsBtn"}
{"at": 1.5, "tap": "StartBtn"}
{"at": 2.0, "keydown": )" + k + R"(}
{"at": 2.5, "keyup": )" + k + R"(}
{"at": 3.5, "dump": true}
)");
        std::filesystem::remove(P("dump.jsonl"));
        Outcome r = Run("--headless --seconds 3.6 --prefs " + P("prefs.db") + " --script " + P("script.jsonl") +
                        " --dump " + P("dump.jsonl") + " --dump-every 100000 --now 2026-03-10T10:00:00");
        EXPECT_EQ(r.code, 0) << r.err;
        auto snaps = Lines(P("dump.jsonl"));
        return snaps.empty() ? json() : snaps.front()["player"];
    }
};

// The car starts along +z; a left key sends it towards -x, a right key towards +x, in the
// joystick style and with two hands alike.
TEST_F(KeyboardStories, ScriptedSteeringKeysTurnTheCar) {
    const std::pair<const char*, double> keys[] = {{"Left", -1}, {"A", -1}, {"Right", 1}, {"D", 1}};
    for (const char* style : {"OneHandBtn", "TwoHandBtn"}) {
        for (auto [key, side] : keys) {
            json player = PlayerAfter(style, key);
            ASSERT_TRUE(player.is_object()) << style << " " << key;
            EXPECT_GT(player["pos"][0].get<double>() * side, 0.5) << style << " " << key << ": " << player["pos"];
        }
    }
}

}  // namespace
