#pragma once
#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
}

namespace game {

struct SceneContent;

// The developer's aids that are not tuning values: the demo harness (the event hubs' stand-in
// game, whose pause handlers are what pauses a run) with its controls folded behind `DemoBtn`
// in the settings panel's developer section, and the coin effect of the B key in front of the
// camera. `devSection` is that section; `demoBtnPos` and `demoRowY` are the places it keeps for
// the fold button and the harness's row. Runs after BuildWorld.
void BuildDevTools(SceneContent& content, engine::GameObject* devSection, engine::Vec2 demoBtnPos, float demoRowY);

}  // namespace game
