#pragma once
#include "engine/core/Object.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/player/PlayerCar.h"

namespace game {

// Owns the one player car: places it for the chosen mode with the chosen skin, and brings it
// back after a completed revive video.
class PlayerManager : public engine::SingletonBehaviour<PlayerManager> {
public:
    engine::Ref<PlayerCar> player;

    void GeneratePlayer();
    void RevivePlayer();
    void GeneratePlayerExplosion();
    PlayerCar* GetPlayer() const { return player.get(); }
};

}  // namespace game
