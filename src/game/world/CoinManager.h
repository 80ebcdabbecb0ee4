#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/SingletonBehaviour.h"

namespace game {

class PlayerCar;

// Lays out the coins of a run. CarVsCops: one coin in each of the eight grid cells around the
// car (never under it); the coins follow the car by leapfrogging (see Coin). LoopDrive: one coin
// that jumps to the far side of the loop, on the inner or the outer trace, each time it is taken.
class CoinManager : public engine::SingletonBehaviour<CoinManager> {
public:
    static constexpr const char* kCoinTag = "Coin";

    float gridLength = 7;
    engine::Ref<engine::GameObject> loopModeCoin;
    float innerMinRadius = 0, innerMaxRadius = 0;
    float outerMinRadius = 0, outerMaxRadius = 0;
    engine::Ref<PlayerCar> player;

    void GenerateCoins();
    // Where the CarVsCops coin of grid cell 1..8 goes (front is world +z, right is world +x).
    engine::Vec3 GetNewCoinPos(int gridIndex);
    void ChangeLoopModeCoinPos();

private:
    engine::Vec3 GetLoopModeCoinPos();
    PlayerCar* TakePlayer();
};

}  // namespace game
