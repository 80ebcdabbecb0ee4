/*
 * Checks that recorded input, written out as a script and played back, gives the same input state
 * in every frame. The recorder looks at the scene after each step, its text goes through the
 * parser, and the player feeds a fresh scene before each step. Both loops must keep that order, or
 * presses and releases would land one frame off.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/InputRecorder.h"
#include "app/LineOutput.h"
#include "app/ScriptParser.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Scene.h"

using engine::Input;
using engine::Key;
using engine::Vec2;

namespace {

// What a frame latched: pointer edges, position, and the edges of two keys.
std::string Latched(const Input& in) {
    // Three digits for the pointer going down, held and going up, then its position, then three
    // digits each for Escape and E. One string comparison thus covers them all.
    std::ostringstream s;
    s << in.PointerDown() << in.PointerHeld() << in.PointerUp() << " " << in.PointerPosition().x << ","
      << in.PointerPosition().y << " " << in.KeyDown(Key::Escape) << in.KeyHeld(Key::Escape) << in.KeyUp(Key::Escape)
      << in.KeyDown(Key::E) << in.KeyHeld(Key::E) << in.KeyUp(Key::E);
    return s.str();
}

TEST(InputRecorder, ARecordedSessionReplaysFrameForFrame) {
    // Raw input fed before each frame, as a window would, including a click shorter than a frame
    // followed at once by another press, and a key pressed and released between two frames.
    const std::vector<std::function<void(Input&)>> feed = {
        [](Input& in) { in.PointerPress({10, 20}); },
        [](Input& in) { in.PointerMove({15, 25}); },
        [](Input&) {},
        [](Input& in) { in.PointerMove({30, 40}); in.PointerRelease({35, 45}); },
        [](Input& in) { in.PointerPress({100, 100}); in.PointerRelease({100, 100}); },
        [](Input& in) { in.PointerPress({200, 200}); in.KeyPress(Key::Escape); in.KeyRelease(Key::Escape); },
        [](Input& in) { in.KeyPress(Key::E); },
        [](Input& in) { in.PointerRelease({200, 200}); },
        [](Input& in) { in.KeyRelease(Key::E); },
        [](Input&) {},
    };

    std::ostringstream recording;
    std::vector<std::string> original;
    {
        engine::Scene scene;
        app::InputRecorder recorder(std::make_unique<app::LineOutput>(recording));
        for (const auto& f : feed) {
            // Fed before the step, which is when the frame latches it; the recorder then captures
            // what the frame saw.
            f(scene.input);
            scene.Step(1.0f / 60);
            original.push_back(Latched(scene.input));
            recorder.Capture(scene);
        }
        // Ends the recording with a quit at the last frame, here frame 10 for the ten entries of
        // the feed.
        recorder.Finish(scene.time.frameCount);
    }

    std::string error;
    auto script = app::ScriptParser::Parse(recording.str(), "rec.jsonl", error);
    ASSERT_TRUE(script) << error << "\n" << recording.str();
    EXPECT_EQ(script->actions.back().kind, app::ScriptAction::Kind::Quit);
    EXPECT_EQ(script->actions.back().frame, static_cast<std::int64_t>(feed.size()));

    // A new scene with no input of its own, so whatever it latches comes from the script.
    engine::Scene replay;
    app::ScriptPlayer player(std::move(*script), nullptr);
    for (std::size_t i = 0; i < feed.size(); ++i) {
        player.BeforeFrame(replay, 1.0f / 60);
        replay.Step(1.0f / 60);
        // Frames are numbered from 1, so entry i belongs to frame i + 1.
        EXPECT_EQ(Latched(replay.input), original[i]) << "frame " << i + 1 << "\n" << recording.str();
    }
    EXPECT_TRUE(player.QuitRequested());
}

}  // namespace
