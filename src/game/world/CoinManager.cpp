#include "game/world/CoinManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Random.h"
#include "game/core/DataController.h"
#include "game/player/PlayerManager.h"
#include "game/world/PoolManager.h"

namespace game {

using engine::Vec3;
using DC = DataController;

namespace {
// x and z ranges of each grid cell, in cells: front row, middle row without the middle, back row.
struct Cell {
    float x0, x1, z0, z1;
};
constexpr Cell kCells[8] = {
    {-2, -1, 1, 2}, {-1, 1, 1, 2}, {1, 2, 1, 2},     // front left, front, front right
    {-2, -1, -1, 1}, {1, 2, -1, 1},                  // left, right
    {-2, -1, -2, -1}, {-1, 1, -2, -1}, {1, 2, -2, -1},  // back left, back, back right
};
}  // namespace

PlayerCar* CoinManager::TakePlayer() {
    PlayerManager* pm = PlayerManager::Instance();
    player = pm ? pm->GetPlayer() : nullptr;
    return player.get();
}

void CoinManager::GenerateCoins() {
    PoolManager* pools = PoolManager::Instance();
    if (!pools) return;
    const engine::Quat none = engine::math::Identity();
    if (DC::gameMode == DC::GameMode::LoopDrive) {
        loopModeCoin = pools->SpawnFromPool(kCoinTag, GetLoopModeCoinPos(), none);
        return;
    }
    const int count = pools->PoolSize(kCoinTag);
    for (int gridIndex = 1; gridIndex <= count; ++gridIndex)
        pools->SpawnFromPool(kCoinTag, GetNewCoinPos(gridIndex), none);
}

Vec3 CoinManager::GetNewCoinPos(int gridIndex) {
    PlayerCar* car = TakePlayer();
    if (!car) return Vec3(0, 0, 0);
    Vec3 offset(1, 0, 1);
    if (gridIndex >= 1 && gridIndex <= 8) {
        const Cell& c = kCells[gridIndex - 1];
        const float g = gridLength;
        const float x = random().Range(c.x0 * g, c.x1 * g);
        const float z = random().Range(c.z0 * g, c.z1 * g);
        offset = Vec3(x, 0, z);
    } else {
        engine::Log::Warning("too much coins in pool! index: " + std::to_string(gridIndex));
    }
    return car->transform().position() + offset;
}

Vec3 CoinManager::GetLoopModeCoinPos() {
    PlayerCar* car = TakePlayer();
    // Without a car there is no far side; the coin goes on the side the menus start from.
    const Vec3 carPos = car ? car->transform().position() : Vec3(0, 0, -1);
    const Vec3 d = engine::math::Normalized(Vec3(0, 0, 0) - carPos);
    const bool inner = random().Value() < 0.5f;
    const float r = inner ? random().Range(innerMinRadius, innerMaxRadius) : random().Range(outerMinRadius, outerMaxRadius);
    return Vec3(r * d.x, d.y, r * d.z);
}

void CoinManager::ChangeLoopModeCoinPos() {
    if (loopModeCoin) loopModeCoin->transform().SetPosition(GetLoopModeCoinPos());
}

}  // namespace game
