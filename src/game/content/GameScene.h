#pragma once

namespace engine {
class Scene;
}

namespace game {

// Builds every object of the game into `scene` as one batch: all creation hooks run after the
// whole scene exists, then all enable hooks. The scene's systems (physics, screen controls,
// value animation, audio, render settings) must be installed before.
void BuildGameScene(engine::Scene& scene);

}  // namespace game
