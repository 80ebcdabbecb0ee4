#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CoinManager;
class PlayerCar;

// A pooled coin. Taken by the player car: the wallet gains one coin. In CarVsCops a taken coin
// drops out of sight (y = -10) and comes back when it leapfrogs: a coin more than two grid cells
// behind, ahead or to a side of the car jumps three cells the other way, so the eight coins
// always surround the car. In LoopDrive the one coin jumps across the loop instead.
class Coin : public engine::Component {
public:
    static constexpr float kTakenHeight = -10;

    engine::Ref<CoinManager> coinManager;
    engine::Ref<PlayerCar> player;

    void OnEnable() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void Leapfrog(float gridLength);
};

}  // namespace game
