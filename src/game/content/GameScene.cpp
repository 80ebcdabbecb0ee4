/*
 * Assembles the playable scene by passing one SceneContent through the area builders in a fixed
 * order. Builders record the objects they make in it, as BuildManagers does with `managers`, and
 * later ones read them from there, so reordering the calls can leave a builder without its parent
 * object.
 */
#include "game/content/GameScene.h"

#include "engine/core/Scene.h"
#include "game/content/ChaseContent.h"
#include "game/content/CollisionLayers.h"
#include "game/content/ProgressionContent.h"
#include "game/content/SceneContent.h"
#include "game/content/ShopContent.h"
#include "game/core/DataController.h"
#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"
#include "game/ui/LanguageManager.h"

namespace game {

namespace {
void BuildManagers(SceneContent& c) {
    c.managers = c.scene.CreateObject("GameManagers");
    c.managers->AddComponent<DataController>();
    c.managers->AddComponent<GameMessager>();
    c.managers->AddComponent<UIMessager>();
    c.managers->AddComponent<LanguageManager>();
}
}  // namespace

void BuildGameScene(engine::Scene& scene) {
    scene.Build([&] {
        // Lives only until this lambda returns, so nothing in the scene may keep a reference to
        // it.
        SceneContent content(scene);
        SetUpCollisionLayers(scene);
        BuildManagers(content);
        // Screens first: the other areas hang their controls into the containers it makes.
        BuildScreens(content);
        BuildWorld(content);
        BuildPlayer(content);
        BuildChase(content);
        BuildShop(content);
        BuildProgression(content);
    });
}

}  // namespace game
