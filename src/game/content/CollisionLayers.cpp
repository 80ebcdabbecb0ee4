/*
 * Works as an allow-list: all pairs among the game's layers are switched off, then the few listed
 * ones are switched back on.
 */
#include "game/content/CollisionLayers.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

void SetUpCollisionLayers(engine::Scene& scene) {
    auto* world = scene.GetSystem<engine::PhysicsWorld>();
    if (!world) return;
    // Starting b at a visits each pair once, a layer with itself included.
    for (int a = kPlayerLayer; a <= kWorldLayer; ++a)
        for (int b = a; b <= kWorldLayer; ++b) world->SetLayersCollide(a, b, false);
    const std::pair<int, int> meet[] = {
        {kPlayerLayer, kEnemyLayer},      {kPlayerLayer, kMissileLayer}, {kPlayerLayer, kCoinLayer},
        {kPlayerLayer, kWorldLayer},      {kPlayerChaseLayer, kEnemyLayer}, {kPlayerChaseLayer, kMissileLayer},
        {kEnemyLayer, kEnemyLayer},
    };
    for (auto [a, b] : meet) world->SetLayersCollide(a, b, true);
}

}  // namespace game
