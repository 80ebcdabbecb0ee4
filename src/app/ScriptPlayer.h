#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "engine/core/MathTypes.h"

namespace engine { class Scene; }

namespace app {

// Plays an input script into scene.input. The loop calls BeforeFrame before each frame runs;
// every action due on that frame is applied in file order, and a line never runs before the
// ones above it.
class ScriptPlayer {
public:
    // The centre of the shown control of that object name in screen pixels (origin bottom-left),
    // or nothing when no such control exists or it is hidden.
    using ControlLocator = std::function<std::optional<engine::Vec2>(const std::string& name)>;

    ScriptPlayer(Script script, ControlLocator locate);

    void BeforeFrame(engine::Scene& scene, float unscaledDeltaTime);

    bool QuitRequested() const { return quit_; }
    // True once per `dump` action that ran.
    bool TakeDumpRequest();
    // Every action ran and the releases of taps and keys are done.
    bool Finished() const;
    // The script has the pointer down (a tap until its release, a down until its up).
    bool HoldsPointer() const { return holds_; }
    // Holds the pointer or let go of it in this frame (a press by anyone else in that frame
    // would move the release away from where the script let go).
    bool UsesPointer() const { return holds_ || pointerReleased_; }

private:
    bool Due(const ScriptAction& a, const engine::Scene& scene, float unscaledDeltaTime) const;
    bool Blocked(const ScriptAction& a) const;
    void Apply(const ScriptAction& a, engine::Scene& scene);

    Script script_;
    ControlLocator locate_;
    std::size_t next_ = 0;
    engine::Vec2 pointer_{0, 0};
    std::optional<engine::Vec2> pendingRelease_;
    std::vector<engine::Key> pendingKeyUps_;
    // What this frame's input already carries, so that two events that would merge are split.
    bool pointerPressed_ = false, pointerReleased_ = false;
    std::array<bool, static_cast<std::size_t>(engine::Key::Count)> keyPressed_{}, keyReleased_{};
    bool quit_ = false;
    bool dump_ = false;
    bool holds_ = false;
};

}  // namespace app
