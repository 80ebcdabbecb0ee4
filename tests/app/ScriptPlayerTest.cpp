#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/ScriptParser.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using app::ScriptParser;
using app::ScriptPlayer;
using engine::Vec2;

namespace {

// A scene driven by a script the way the loops drive it, remembering what each frame latched.
struct Player {
    engine::Scene scene;
    std::map<std::string, Vec2> controls{{"StartBtn", {375, 200}}, {"ShopBtn", {600, 1200}}};
    std::unique_ptr<ScriptPlayer> player;

    explicit Player(const std::string& text) {
        std::string error;
        auto script = ScriptParser::Parse(text, "s.jsonl", error);
        EXPECT_TRUE(script) << error;
        player = std::make_unique<ScriptPlayer>(std::move(*script), [this](const std::string& name) {
            auto it = controls.find(name);
            return it == controls.end() ? std::nullopt : std::optional<Vec2>(it->second);
        });
    }
    // One frame; returns "D" (down), "H" (held), "U" (up) or "-" and the pointer position.
    std::string Frame(float dt = 0.1f) {
        player->BeforeFrame(scene, dt);
        scene.Step(dt);
        const auto& in = scene.input;
        std::string s = in.PointerDown() ? "D" : in.PointerUp() ? "U" : in.PointerHeld() ? "H" : "-";
        if (in.PointerDown() || in.PointerHeld() || in.PointerUp())
            s += "(" + std::to_string(int(in.PointerPosition().x)) + "," + std::to_string(int(in.PointerPosition().y)) + ")";
        return s;
    }
};

TEST(ScriptPlayer, TapPressesTheControlCentreAndReleasesOnTheNextFrame) {
    Player p(R"({"frame": 2, "tap": "StartBtn"})");
    EXPECT_EQ(p.Frame(), "-");
    EXPECT_EQ(p.Frame(), "D(375,200)");
    EXPECT_FALSE(p.player->Finished());
    EXPECT_EQ(p.Frame(), "U(375,200)");
    EXPECT_TRUE(p.player->Finished());
    EXPECT_EQ(p.Frame(), "-");
}

TEST(ScriptPlayer, TapsInARowAreSplitSoEachOneClicks) {
    // Two taps due on the same frame, then one on the frame of the release: none may merge.
    Player p("{\"frame\":1,\"tap\":\"StartBtn\"}\n{\"frame\":1,\"tap\":\"ShopBtn\"}\n{\"frame\":3,\"tap\":\"StartBtn\"}");
    EXPECT_EQ(p.Frame(), "D(375,200)");
    EXPECT_EQ(p.Frame(), "U(375,200)");
    EXPECT_EQ(p.Frame(), "D(600,1200)");
    EXPECT_EQ(p.Frame(), "U(600,1200)");
    EXPECT_EQ(p.Frame(), "D(375,200)");
    EXPECT_EQ(p.Frame(), "U(375,200)");
}

TEST(ScriptPlayer, PointerActionsAndRealTime) {
    // At 0.1 s a frame, real time reaches 0.3 on frame 3 (0.1f sums to 0.30000000447).
    Player p("{\"at\":0.3,\"down\":[10,20]}\n{\"at\":0.4,\"move\":[30,40]}\n{\"at\":0.6,\"up\":true}");
    EXPECT_EQ(p.Frame(), "-");
    EXPECT_EQ(p.Frame(), "-");
    EXPECT_EQ(p.Frame(), "D(10,20)");
    EXPECT_EQ(p.Frame(), "H(30,40)");
    EXPECT_EQ(p.Frame(), "H(30,40)");
    EXPECT_EQ(p.Frame(), "U(30,40)");
}

TEST(ScriptPlayer, RealTimeIsPredictedAsTheSceneAdvancesItWhateverTheTimeScale) {
    // 0.01f is just below 0.01: the action still belongs to the first frame.
    Player a(R"({"at": 0.01, "down": [1, 1]})");
    EXPECT_EQ(a.Frame(0.01f), "D(1,1)");
    // Real time is not cut like game time: a 0.5 s frame reaches 0.5 s.
    Player b(R"({"at": 0.5, "down": [1, 1]})");
    EXPECT_EQ(b.Frame(0.5f), "D(1,1)");
    // A paused game (time scale 0) does not hold the script back.
    Player c("{\"at\":0.2,\"down\":[1,1]}\n{\"at\":0.4,\"up\":true}");
    c.scene.time.timeScale = 0;
    EXPECT_EQ(c.Frame(), "-");
    EXPECT_EQ(c.Frame(), "D(1,1)");
    EXPECT_EQ(c.Frame(), "H(1,1)");
    EXPECT_EQ(c.Frame(), "U(1,1)");
}

TEST(ScriptPlayer, KeysQuitAndDump) {
    Player p("{\"frame\":1,\"key\":\"Escape\"}\n{\"frame\":1,\"keydown\":\"E\"}\n{\"frame\":2,\"dump\":true}\n"
             "{\"frame\":3,\"keyup\":\"E\"}\n{\"frame\":3,\"quit\":true}\n{\"frame\":3,\"down\":[1,1]}");
    p.Frame();
    EXPECT_TRUE(p.scene.input.KeyDown(engine::Key::Escape));
    EXPECT_TRUE(p.scene.input.KeyDown(engine::Key::E));
    EXPECT_FALSE(p.player->TakeDumpRequest());
    p.Frame();
    EXPECT_TRUE(p.scene.input.KeyUp(engine::Key::Escape));
    EXPECT_TRUE(p.scene.input.KeyHeld(engine::Key::E));
    EXPECT_TRUE(p.player->TakeDumpRequest());
    EXPECT_FALSE(p.player->TakeDumpRequest());
    EXPECT_FALSE(p.player->QuitRequested());
    EXPECT_EQ(p.Frame(), "-");  // nothing after the quit runs
    EXPECT_TRUE(p.scene.input.KeyUp(engine::Key::E));
    EXPECT_TRUE(p.player->QuitRequested());
}

TEST(ScriptPlayer, TapOnAMissingControlWarnsAndTheScriptGoesOn) {
    engine::LogCapture log;
    Player p("{\"frame\":1,\"tap\":\"NoSuchBtn\"}\n{\"frame\":1,\"tap\":\"StartBtn\"}");
    EXPECT_EQ(p.Frame(), "D(375,200)");
    EXPECT_TRUE(log.Contains("Script line 1: tap on \"NoSuchBtn\" skipped: no shown control of that name"));
}

}  // namespace

namespace {

// The autopilot stands by while the script has the pointer down, so the two never fight over it.
TEST(ScriptPlayer, HoldsThePointerFromADownOrATapUntilItsRelease) {
    Player p(R"({"frame": 1, "down": [10, 10]}
{"frame": 3, "up": true}
{"frame": 5, "tap": "StartBtn"})");
    std::string held;
    for (int i = 0; i < 7; ++i) {
        p.Frame();
        held += p.player->HoldsPointer() ? "1" : "0";
    }
    EXPECT_EQ(held, "1100100");
}

}  // namespace
