#include "app/ScriptPlayer.h"

#include <algorithm>

#include "app/Printable.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace app {

namespace {
// Real time is a sum of single-precision frame times; a script's "at" of 0.7 must still fall on
// the frame whose clock reads 0.69999999.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

ScriptPlayer::ScriptPlayer(Script script, ControlLocator locate)
    : script_(std::move(script)), locate_(std::move(locate)) {}

bool ScriptPlayer::TakeDumpRequest() {
    bool d = dump_;
    dump_ = false;
    return d;
}

bool ScriptPlayer::Finished() const {
    return next_ >= script_.actions.size() && !pendingRelease_ && pendingKeyUps_.empty();
}

bool ScriptPlayer::Due(const ScriptAction& a, const engine::Scene& scene, float dt) const {
    if (a.when == ScriptAction::When::Frame) return a.frame <= scene.time.frameCount + 1;
    // The real time the coming frame will reach: the time scale does not hold a script back, so
    // a script can pause the game and resume it.
    return scene.time.realtimeSinceStartup + dt + kTimeTolerance >= a.at;
}

// A release followed by a press between the same two frames reads as one long hold, and a second
// press or a move would shift the first press; such an action waits for the next frame.
bool ScriptPlayer::Blocked(const ScriptAction& a) const {
    using K = ScriptAction::Kind;
    const auto k = static_cast<std::size_t>(a.key);
    switch (a.kind) {
        case K::Tap: case K::Down: return pointerPressed_ || pointerReleased_;
        case K::Move: return pointerPressed_;
        case K::Key: case K::KeyDown: return keyPressed_[k] || keyReleased_[k];
        case K::Up: case K::KeyUp: case K::Dump: case K::Quit: return false;
    }
    return false;
}

void ScriptPlayer::BeforeFrame(engine::Scene& scene, float dt) {
    pointerPressed_ = pointerReleased_ = false;
    keyPressed_.fill(false);
    keyReleased_.fill(false);
    if (pendingRelease_) {
        scene.input.PointerRelease(*pendingRelease_);
        pendingRelease_.reset();
        pointerReleased_ = true;
        holds_ = false;
    }
    for (engine::Key k : pendingKeyUps_) {
        scene.input.KeyRelease(k);
        keyReleased_[static_cast<std::size_t>(k)] = true;
    }
    pendingKeyUps_.clear();

    while (!quit_ && next_ < script_.actions.size()) {
        const ScriptAction& a = script_.actions[next_];
        if (!Due(a, scene, dt) || Blocked(a)) break;
        ++next_;
        Apply(a, scene);
    }
}

void ScriptPlayer::Apply(const ScriptAction& a, engine::Scene& scene) {
    using K = ScriptAction::Kind;
    engine::Input& in = scene.input;
    switch (a.kind) {
        case K::Tap: {
            std::optional<engine::Vec2> centre = locate_ ? locate_(a.control) : std::nullopt;
            if (!centre) {
                engine::Log::Warning("Script line " + std::to_string(a.line) + ": tap on \"" + Printable(a.control) +
                                     "\" skipped: no shown control of that name");
                return;
            }
            pointer_ = *centre;
            in.PointerPress(pointer_);
            pendingRelease_ = pointer_;
            pointerPressed_ = true;
            holds_ = true;
            return;
        }
        case K::Down:
            pointer_ = a.position;
            in.PointerPress(pointer_);
            pointerPressed_ = true;
            holds_ = true;
            return;
        case K::Move:
            pointer_ = a.position;
            in.PointerMove(pointer_);
            return;
        case K::Up:
            in.PointerRelease(pointer_);
            pendingRelease_.reset();
            pointerReleased_ = true;
            holds_ = false;
            return;
        case K::Key:
            in.KeyPress(a.key);
            pendingKeyUps_.push_back(a.key);
            keyPressed_[static_cast<std::size_t>(a.key)] = true;
            return;
        case K::KeyDown:
            in.KeyPress(a.key);
            keyPressed_[static_cast<std::size_t>(a.key)] = true;
            return;
        case K::KeyUp:
            in.KeyRelease(a.key);
            std::erase(pendingKeyUps_, a.key);
            keyReleased_[static_cast<std::size_t>(a.key)] = true;
            return;
        case K::Dump: dump_ = true; return;
        case K::Quit: quit_ = true; return;
    }
}

}  // namespace app
