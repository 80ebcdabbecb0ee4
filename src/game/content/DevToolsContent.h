#pragma once
#include "engine/core/MathTypes.h"

namespace game {

struct SceneContent;

// The developer's aids that are not tuning values: the demo harness (the event hubs' stand-in
// game, whose pause handlers are what pauses a run) with its controls folded behind `DemoBtn`
// on the settings panel, and the coin effect of the B key in front of the camera. `demoBtnPos`
// is where the settings panel keeps a place for the fold button. Runs after BuildWorld.
void BuildDevTools(SceneContent& content, engine::Vec2 demoBtnPos);

}  // namespace game
