#pragma once
namespace engine { class Scene; }

namespace game {
// Builds every object of the game into `scene`.
void BuildGameScene(engine::Scene& scene);
}
