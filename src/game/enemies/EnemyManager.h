#pragma once
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/core/Template.h"

namespace game {

// Decides when and where enemies appear, one schedule per mode, taking every enemy from the
// pools and never asking for more than a pool holds. Also the keeper of the LoopDrive trace
// values the police cars read, and the maker of the explosion where an enemy dies.
class EnemyManager : public engine::SingletonBehaviour<EnemyManager> {
public:
    static constexpr const char* kSmallTag = "SmallPoliceCar";
    static constexpr const char* kBigTag = "BigPoliceCar";
    static constexpr const char* kMissileTag = "Missile";
    static constexpr const char* kHelicopterTag = "Helicopter";
    static constexpr float explosionLifetime = 2.0f;

    std::vector<engine::Vec3> enemyInitPosOffsets;  // CarVsCops spawn offsets from the player car
    engine::Template enemyExplosionPrefab;
    float generateSmallPoliceRate = 3;
    float timeSinceGenerateLastSmallPoliceCar = 2.5f;
    int existingSmallPoliceCarNum = 0;
    float generateBigPoliceRate = 3;
    float timeSinceGenerateLastBigPoliceCar = 2.5f;
    int existingBigPoliceCarNum = 0;
    float generateMissileRate = 3;
    float timeSinceGenerateLastMissile = 2.5f;
    int existingMissileNum = 0;
    engine::Vec3 loopModeEnemyInitPos{0, 0, 10};
    float enemyGoInSpeed = 0;
    float outerTraceSpeed = 0;
    float innerTraceSpeed = 0;
    float enemyLoopRotSpeed = 0;  // radians per second
    float outerTraceRadius = 5.7f;
    float innerTraceRadius = 4;
    bool thereIsHelicopter = false;
    float bigPoliceCarBornTime = 0;
    float missileBornTime = 0;

    // The run's schedule for the current mode; the big-car and missile timers carry over.
    void ResetEnemy();
    void GenerateExplosion(engine::Vec3 pos);
    void GenerateEnemyExplosion(engine::Vec3 pos) { GenerateExplosion(pos); }

    void OnUpdate() override;

private:
    engine::Vec3 GetBornEnemyPos();
    // Spawns one enemy of `tag` when `count` is under the pool's size; the count rises either way.
    void SpawnCounted(const char* tag, int& count);
};

}  // namespace game
