/*
 * Turns each frame's input edges and pointer moves into JSON script lines and holds them back for
 * one frame. Capture first adds late releases to the held lines, then writes those and holds its
 * own; Finish writes what is left, then the quit.
 */
#include "app/InputRecorder.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace app {

namespace {
std::string Point(engine::Vec2 p) { return nlohmann::json::array({p.x, p.y}).dump(); }
std::string Quoted(std::string_view s) { return nlohmann::json(s).dump(); }
}  // namespace

// The value is pasted in as it is, so it must already be JSON: frame 12, "up" and "true" give
// {"frame":12,"up":true}.
std::string InputRecorder::Line(std::int64_t frame, const char* action, const std::string& value) {
    return "{\"frame\":" + std::to_string(frame) + ",\"" + action + "\":" + value + "}";
}

void InputRecorder::Capture(const engine::Scene& scene) {
    const engine::Input& in = scene.input;
    const std::int64_t f = scene.time.frameCount;
    const engine::Vec2 pos = in.PointerPosition();
    std::vector<std::string> lines;
    // Up and down in one frame: the previous frame's press was released before that frame ended
    // (a click shorter than a frame). Replaying the release with that press keeps both edges.
    if (in.PointerUp() && in.PointerDown()) {
        previous_.push_back(Line(previousFrame_, "up", "true"));
    } else if (in.PointerUp()) {
        // An "up" line carries no position, so a pointer that moved in this frame needs its move
        // written first.
        if (pos != last_) lines.push_back(Line(f, "move", Point(pos)));
        lines.push_back(Line(f, "up", "true"));
    }
    if (in.PointerDown()) lines.push_back(Line(f, "down", Point(pos)));
    else if (in.PointerHeld() && pos != last_) lines.push_back(Line(f, "move", Point(pos)));
    last_ = pos;
    for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k) {
        auto key = static_cast<engine::Key>(k);
        std::string name = Quoted(engine::KeyName(key));
        // Keys follow the pointer's rule: a release latched together with a new press belongs to
        // the frame before.
        if (in.KeyUp(key) && in.KeyDown(key)) previous_.push_back(Line(previousFrame_, "keyup", name));
        else if (in.KeyUp(key)) lines.push_back(Line(f, "keyup", name));
        if (in.KeyDown(key)) lines.push_back(Line(f, "keydown", name));
    }
    // Only now, since the checks above may still add releases to the held lines.
    Flush();
    previous_ = std::move(lines);
    previousFrame_ = f;
}

void InputRecorder::Flush() {
    for (const std::string& l : previous_) out_->WriteLine(l);
    previous_.clear();
}

void InputRecorder::Finish(std::int64_t lastFrame) {
    // A second call must not write a second quit.
    if (finished_) return;
    finished_ = true;
    Flush();
    out_->WriteLine(Line(lastFrame, "quit", "true"));
}

}  // namespace app
