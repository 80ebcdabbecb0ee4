#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/content/PlayerContent.h"
#include "game/content/ScreensContent.h"
#include "game/content/WorldContent.h"

namespace game {

// Everything one builder of the scene hands to the others: the objects each area made that
// another area's components point at. Filled in build order, then wired by BuildGameScene.
struct SceneContent {
    explicit SceneContent(engine::Scene& s) : scene(s) {}
    engine::Scene& scene;
    engine::GameObject* managers = nullptr;  // the object carrying the game-wide managers
    WorldRefs world;
    PlayerRefs player;
    ScreenRefs screens;
};

}  // namespace game
