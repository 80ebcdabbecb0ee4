#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
class TextMetrics;
}

namespace app {

// Where the screen's controls and texts are, for snapshots: `controls` {name: [left, top, right,
// bottom]} for every control a tap can reach, and `textBoxes` {name: {"box": [...], "ink": [...]}}
// for every shown text, its rectangle and the part its lines cover as the renderer lays them out.
// Window pixels, origin top-left; of several objects with one name, the first drawn.
class ScreenGeometry {
public:
    ScreenGeometry();
    ~ScreenGeometry();
    void Add(engine::Scene& scene, nlohmann::ordered_json& snapshot);

private:
    std::unique_ptr<engine::TextMetrics> metrics_;  // made at the first snapshot
};

}  // namespace app
