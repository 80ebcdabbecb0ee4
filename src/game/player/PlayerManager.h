#pragma once
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/core/Template.h"
#include "game/player/PlayerCar.h"

namespace game {

// Owns the one player car: places it for the chosen mode with the chosen skin, and brings it
// back after a completed revive video.
class PlayerManager : public engine::SingletonBehaviour<PlayerManager> {
public:
    engine::Ref<PlayerCar> player;
    engine::Vec3 playerChaseInitPos{0, 0, 0};
    engine::Vec3 playerLoopInitPos{1, 0, 0};
    engine::Template playerExplosionPrefab;

    static constexpr float explosionLifetime = 2.0f;

    void GeneratePlayer();
    void RevivePlayer();
    void GeneratePlayerExplosion();
    PlayerCar* GetPlayer() const { return player.get(); }
    // Dresses the car with skin i of the catalogue (a number outside it falls back to skin 1).
    void ApplySkin(int skinIndex);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
