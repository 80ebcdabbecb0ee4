#include "game/content/GameScene.h"

#include "engine/core/Scene.h"

namespace game {
void BuildGameScene(engine::Scene& scene) {
    scene.Build([&] { scene.CreateObject("Managers"); });
}
}
