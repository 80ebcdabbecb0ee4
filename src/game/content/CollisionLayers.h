#pragma once

namespace engine {
class Scene;
}

namespace game {

// The physics layers of the game's colliders. Only the pairs some rule reads meet: the player
// car with everything it can hit or take, and police cars with each other. A police car never
// tests against a coin, a wall or a missile, which keeps a crowded step cheap.
enum CollisionLayer : int {
    kPlayerLayer = 8,       // the player car's body: enemies, coins, loop walls, obstacles
    kPlayerChaseLayer = 9,  // its wider CarVsCops box, for the police cars and missiles only
    kEnemyLayer = 10,       // police cars
    kMissileLayer = 11,
    kCoinLayer = 12,
    kWorldLayer = 13,       // loop walls and obstacles
};

// Sets the scene's layer matrix for the layers above (other layers keep meeting everything).
void SetUpCollisionLayers(engine::Scene& scene);

}  // namespace game
