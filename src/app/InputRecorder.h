#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/LineOutput.h"
#include "engine/core/MathTypes.h"

namespace engine { class Scene; }

namespace app {

// Writes the input a session received as a script that --script replays, one line per change
// with "frame" times: pointer down, moves while held, up; key down and key up. It reads the
// input as the frame latched it, so whatever fed it (window, script) is recorded alike.
class InputRecorder {
public:
    explicit InputRecorder(std::unique_ptr<LineOutput> out) : out_(std::move(out)) {}

    // After a frame has run.
    void Capture(const engine::Scene& scene);
    // Ends the script with a quit on the last frame, so a replay lasts as long as the session.
    void Finish(std::int64_t lastFrame);
    bool Failed() const { return out_->Failed(); }
    const std::string& failure() const { return out_->failure(); }

private:
    static std::string Line(std::int64_t frame, const char* action, const std::string& value);
    void Flush();

    std::unique_ptr<LineOutput> out_;
    // The last frame's lines wait one frame: the next frame may add a release to them.
    std::vector<std::string> previous_;
    std::int64_t previousFrame_ = 0;
    engine::Vec2 last_{0, 0};
    bool finished_ = false;
};

}  // namespace app
