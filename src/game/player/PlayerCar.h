#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"

namespace game {

// The state of the player's car during a run: three health points and the damage they show,
// the protection time after a hit with its flashing glow, the time score, the fever gauge that
// fills while enemies are close, the combo counted during fever, and the two wheel trails.
// At the last health point it decides between a revive offer and the end of the run.
class PlayerCar : public engine::Component {
public:
    engine::Ref<engine::ui::Image> feverArea;  // shown while an enemy is near
    engine::Ref<engine::ui::Image> feverCd;    // the fever gauge (fill amount)
    float feverFillSpeed = 0;                  // gauge per second; drains at 0.7 of it
    float nearbyDist = 1;
    engine::Ref<engine::GameObject> lightDamageEffect;  // shown at 2 health points
    engine::Ref<engine::GameObject> hardDamageEffect;   // shown at 1 health point
    static constexpr int playerMaxHealth = 3;
    int currentHealth = 3;
    static constexpr float timeScoreRate = 1.0f;          // CarVsCops
    static constexpr float loopModeTimeScoreRate = 0.2f;  // LoopDrive
    static constexpr float timeSurviveRate = 1.0f;
    float hurtFlashSpeed = 1;
    float emissionFloor = 0.3f;
    float emissionCeil = 1;
    float hurtMaxDuration = 1;
    int currentCombo = 0;
    engine::Ref<engine::TrailRenderer> trailLeft;
    engine::Ref<engine::TrailRenderer> trailRight;

    // Thresholds a run's score must pass for a revive to be offered.
    static constexpr int chaseModeReviveScore = 59;
    static constexpr int loopModeReviveScore = 95;
    // The glow colour of the protection flash.
    static constexpr engine::Color hurtFlashColor{1.0f, 0.922f, 0.016f, 1.0f};

    void GetHurt();
    void ResetPlayer();
    void SetInProtectionMode();
    bool IsInFeverState() const { return isInFeverState; }
    void ContributeToNearbyEnemyNum(engine::Vec3 pos);
    void ShowTrail();
    void HideTrail();

    float FeverFillAmount() const { return currentFeverFillAmount; }
    bool IsInHurtState() const { return isInHurtState; }
    bool ThereIsEnemyNearby() const { return thereIsEnemyNearby; }

    void OnEnable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void UpdateScoreTimers(float dt);
    void UpdateFever(float dt);
    void UpdateHurtFlash();
    void StartProtection();
    engine::Routine ProtectionRoutine();
    void Die();
    void ShowTrailNow();
    void SetEmission(engine::Color c);

    float currentFeverFillAmount = 0;
    bool isInFeverState = false;
    bool thereIsEnemyNearby = false;
    int lastFrameNearbyEnemyNum = 0;
    float timeSinceLastTimeScore = 0;
    float timeSinceLastTimeSurvive = 0;
    engine::Material* playerMat = nullptr;  // the car renderer's own material instance
    bool isInHurtState = false;
    engine::RoutineId protectionRoutine{};
};

}  // namespace game
