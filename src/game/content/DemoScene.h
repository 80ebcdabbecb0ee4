#pragma once

namespace engine {
class Scene;
}

namespace game {

// A small scene that shows what the renderer draws, until the game's own world and player
// content take its place: a textured box car driving round on a checked ground under a sky,
// a trail behind it, a particle burst and a few screen controls: a button that counts its
// clicks, a slider and a title in Chinese and English.
void BuildDemoScene(engine::Scene& scene);

}  // namespace game
