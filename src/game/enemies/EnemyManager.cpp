/*
 * Runs the spawn schedule from per-frame timers: small cars first, then big cars, then the missile
 * and helicopter stage, with early returns that keep later stages shut. Each timer is compared
 * with its rate and put back to zero when due, and the spawn then goes through the pool limit. The
 * counts only rise or are zeroed here, so a run needs ResetEnemy before its first update to have
 * its start times and clean counts. Spawn points come from GetBornEnemyPos.
 */
#include "game/enemies/EnemyManager.h"

#include "engine/core/MathHelpers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/core/DataController.h"
#include "game/player/PlayerManager.h"
#include "game/world/PoolManager.h"

namespace game {

using DC = DataController;
using engine::Vec3;

void EnemyManager::ResetEnemy() {
    existingSmallPoliceCarNum = 0;
    existingBigPoliceCarNum = 0;
    existingMissileNum = 0;
    thereIsHelicopter = false;
    if (DC::gameMode == DC::GameMode::CarVsCops) {
        bigPoliceCarBornTime = 35;
        missileBornTime = 75;
        generateSmallPoliceRate = 2;
        generateBigPoliceRate = 3;
    } else {
        missileBornTime = 45;
        generateSmallPoliceRate = 18;
        generateBigPoliceRate = 10;
        // With a rate of 18 s, starting at 14 brings the first small car after 4 s.
        timeSinceGenerateLastSmallPoliceCar = 14;
    }
}

void EnemyManager::OnUpdate() {
    if (DC::topPanel != DC::TopPanel::InGame && DC::topPanel != DC::TopPanel::GameOver) return;
    PoolManager* pools = PoolManager::Instance();
    if (!pools) return;
    const float dt = time().deltaTime;
    const bool chase = DC::gameMode == DC::GameMode::CarVsCops;
    DC* data = DC::Instance();
    const float inGameTime = data ? data->GetInGameTime() : 0.0f;

    timeSinceGenerateLastSmallPoliceCar += dt;
    // The timer restarts even when the pool is full, so a refused spawn waits a whole interval
    // before the next try.
    if (timeSinceGenerateLastSmallPoliceCar >= generateSmallPoliceRate) {
        timeSinceGenerateLastSmallPoliceCar = 0;
        SpawnCounted(kSmallTag, existingSmallPoliceCarNum);
    }
    // Until this gate opens the big-car timer stands still; from its initial 2.5 with a rate of 3,
    // the first car is due half a second after 35 s.
    if (chase && inGameTime < bigPoliceCarBornTime) return;

    timeSinceGenerateLastBigPoliceCar += dt;
    if (timeSinceGenerateLastBigPoliceCar >= generateBigPoliceRate) {
        timeSinceGenerateLastBigPoliceCar = 0;
        SpawnCounted(kBigTag, existingBigPoliceCarNum);
    }
    // In LoopDrive this time holds back only the helicopter, since no missiles are sent in that
    // mode.
    if (inGameTime < missileBornTime) return;

    if (!chase) {
        if (!thereIsHelicopter) {
            thereIsHelicopter = true;
            pools->SpawnFromPool(kHelicopterTag, GetBornEnemyPos(), engine::math::Identity());
        }
        return;
    }
    timeSinceGenerateLastMissile += dt;
    if (timeSinceGenerateLastMissile < generateMissileRate) return;
    timeSinceGenerateLastMissile = 0;
    // A full missile pool also ends the frame before the helicopter check below.
    if (existingMissileNum >= pools->PoolSize(kMissileTag)) return;
    pools->SpawnFromPool(kMissileTag, GetBornEnemyPos(), engine::math::Identity());
    ++existingMissileNum;
    if (!thereIsHelicopter) {
        thereIsHelicopter = true;
        pools->SpawnFromPool(kHelicopterTag, GetBornEnemyPos(), engine::math::Identity());
    }
}

void EnemyManager::SpawnCounted(const char* tag, int& count) {
    PoolManager* pools = PoolManager::Instance();
    if (!pools || count >= pools->PoolSize(tag)) return;
    pools->SpawnFromPool(tag, GetBornEnemyPos(), engine::math::Identity());
    // The count rises without looking at what the pool returned.
    ++count;
}

// LoopDrive needs no player car; in the chase the place follows the car's current position, or is
// the origin when there is no car.
Vec3 EnemyManager::GetBornEnemyPos() {
    if (DC::gameMode == DC::GameMode::LoopDrive) return loopModeEnemyInitPos;
    PlayerManager* pm = PlayerManager::Instance();
    PlayerCar* car = pm ? pm->GetPlayer() : nullptr;
    if (!car) return Vec3(0, 0, 0);
    if (enemyInitPosOffsets.empty()) return car->transform().position();
    const int k = random().Range(0, static_cast<int>(enemyInitPosOffsets.size()));
    return car->transform().position() + enemyInitPosOffsets[static_cast<std::size_t>(k)];
}

void EnemyManager::GenerateExplosion(Vec3 pos) {
    if (!enemyExplosionPrefab) return;
    engine::GameObject* fx = scene().Instantiate(enemyExplosionPrefab, pos, engine::math::Identity());
    scene().Destroy(fx, explosionLifetime);
}

}  // namespace game
