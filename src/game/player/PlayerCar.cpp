/*
 * Runs the car's per-frame state and its hits. OnUpdate advances the score timers, the fever gauge
 * and the hurt flash, while OnLateUpdate turns the frame's enemy reports into the flag that the
 * next UpdateFever reads. GetHurt starts the protection, takes a health point and ends in Die at
 * zero, and Die switches the object off. Enabling the object again runs ResetPlayer, which is how
 * PlayerManager prepares a new run or a revive. Calls to the UI, sound and missions are skipped
 * when their singleton is absent, so the car's own state still advances.
 */
#include "game/player/PlayerCar.h"

#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Anim.h"
#include "game/core/DataController.h"
#include "game/core/GameMessager.h"
#include "game/devtools/TestManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/SteeringWheel.h"
#include "game/progression/MissionManager.h"
#include "game/ui/AudioController.h"
#include "game/ui/BackButtonCtl.h"
#include "game/ui/UIManager.h"

namespace game {

using DC = DataController;
using Mission = MissionManager::MissionType;
using Effect = AudioController::EffectType;

namespace {
bool Playing() { return DC::topPanel == DC::TopPanel::InGame; }
bool ChaseMode() { return DC::gameMode == DC::GameMode::CarVsCops; }

void Progress(MissionManager::MissionType type) {
    if (MissionManager* m = MissionManager::Instance()) m->UpdateMission(type, 1);
}
void Sound(AudioController::EffectType effect) {
    if (AudioController* a = AudioController::Instance()) a->PlayEffectClip(effect);
}
template <class Fn>
void Ui(Fn&& fn) {
    if (UIManager* ui = UIManager::Instance()) fn(*ui);
}
// Acts only on a change, because OnLateUpdate calls it on every CarVsCops frame.
void SetShown(engine::GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

void PlayerCar::OnEnable() { ResetPlayer(); }

// Runs on every enable, and RevivePlayer calls it once more. The material has to be fetched before
// SetEmission, which does nothing while playerMat is null.
void PlayerCar::ResetPlayer() {
    currentCombo = 0;
    Ui([](UIManager& ui) { ui.HideCombo(); });
    isInHurtState = false;
    auto* renderer = GetComponent<engine::MeshRenderer>();
    playerMat = renderer ? renderer->material() : nullptr;
    if (playerMat) playerMat->EnableKeyword(engine::Material::kEmissionKeyword);
    SetEmission(engine::Color::Clear());
    currentFeverFillAmount = 0;
    if (feverCd) feverCd->SetFillAmount(0);
    isInFeverState = false;
    thereIsEnemyNearby = false;
    if (feverArea) SetShown(&feverArea->gameObject(), false);
    currentHealth = playerMaxHealth;
    Ui([](UIManager& ui) {
        ui.ShowCurrentHealth(playerMaxHealth);
        ui.HideFeverScreenSplash();
    });
    SetShown(lightDamageEffect, false);
    SetShown(hardDamageEffect, false);
}

void PlayerCar::OnUpdate() {
    if (!Playing()) return;
    float dt = time().deltaTime;
    UpdateScoreTimers(dt);
    UpdateFever(dt);
    if (isInHurtState) UpdateHurtFlash();
}

void PlayerCar::UpdateScoreTimers(float dt) {
    timeSinceLastTimeScore += dt;
    timeSinceLastTimeSurvive += dt;
    float rate = ChaseMode() ? timeScoreRate : loopModeTimeScoreRate;
    // A frame gives at most one point: in LoopDrive (0.2 s) two frames of 0.15 s reach 0.30 and
    // score once, and counting restarts from 0.
    if (timeSinceLastTimeScore >= rate) {
        timeSinceLastTimeScore = 0;  // the excess is dropped
        if (GameMessager* hub = GameMessager::Instance()) hub->GameToUI_GetScoreEvent(1);
        Progress(Mission::GetOneScore);
    }
    if (timeSinceLastTimeSurvive > timeSurviveRate) {
        timeSinceLastTimeSurvive = 0;
        Progress(Mission::SurviveOneSecond);
    }
}

void PlayerCar::UpdateFever(float dt) {
    // With feverFillSpeed at 0.5 an empty gauge fills in 2 s near an enemy, and a full one drains
    // in about 2.9 s without one.
    currentFeverFillAmount += thereIsEnemyNearby ? dt * feverFillSpeed : dt * (-0.7f * feverFillSpeed);
    if (currentFeverFillAmount >= 1) {
        currentFeverFillAmount = 1;
        // Within this method fever starts at a full gauge and ends at an empty one. In between the
        // flag keeps its value, so the start and end effects do not repeat each frame.
        if (!isInFeverState) {
            isInFeverState = true;
            Ui([](UIManager& ui) { ui.ShowFeverScreenSplash(); });
            Progress(Mission::ActivateOneCombo);
            Sound(Effect::ComboStart);
        }
    } else if (currentFeverFillAmount <= 0) {
        currentFeverFillAmount = 0;
        if (isInFeverState) {
            isInFeverState = false;
            Ui([](UIManager& ui) { ui.HideFeverScreenSplash(); });
            currentCombo = 0;
            Ui([](UIManager& ui) { ui.HideCombo(); });
            Sound(Effect::ComboEnd);
        }
    }
    if (feverCd) feverCd->SetFillAmount(currentFeverFillAmount);
}

void PlayerCar::UpdateHurtFlash() {
    // PingPong runs from 0 to the span and back, so with floor 0.3 and ceiling 1 the value moves
    // between 0.3 and 1, taking 0.7 s each way at speed 1.
    float v = emissionFloor + engine::math::PingPong(static_cast<float>(time().time) * hurtFlashSpeed,
                                                     emissionCeil - emissionFloor);
    float g = engine::math::LinearToGamma(v);
    const engine::Color& c = hurtFlashColor;
    SetEmission(engine::Color(c.r * g, c.g * g, c.b * g, c.a * g));
}

void PlayerCar::OnLateUpdate() {
    // Enemies report during the frame's updates; the next frame's gauge step reads the result.
    if (!ChaseMode()) return;
    int n = lastFrameNearbyEnemyNum;
    // The count restarts each frame; otherwise a single report would keep an enemy "near" after it
    // has left.
    lastFrameNearbyEnemyNum = 0;
    thereIsEnemyNearby = n > 0;
    if (feverArea) SetShown(&feverArea->gameObject(), n > 0);
}

void PlayerCar::ContributeToNearbyEnemyNum(engine::Vec3 pos) {
    if (engine::math::Distance(transform().position(), pos) < nearbyDist) ++lastFrameNearbyEnemyNum;
}

void PlayerCar::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Obstacle")) GetHurt();
}

void PlayerCar::GetHurt() {
    TestManager* tuning = TestManager::Instance();
    // A hit during protection costs nothing, so several obstacles touched within that time take
    // one health point between them.
    if ((tuning && tuning->IsNoColliderOn()) || !Playing() || isInHurtState) return;
    StartProtection();
    if (engine::Camera* cam = engine::Camera::Main(scene()))
        engine::anim::ShakeLocalPosition(cam->transform(), 0.5f, 0.1f, 10, 90, true);
    Ui([](UIManager& ui) { ui.ShowHurtFlash(); });
    Sound(Effect::PlayerGetHurtClip);
    --currentHealth;
    Ui([this](UIManager& ui) { ui.ShowCurrentHealth(currentHealth); });
    if (currentHealth == 2) {
        SetShown(lightDamageEffect, true);
    } else if (currentHealth == 1) {
        SetShown(lightDamageEffect, false);
        SetShown(hardDamageEffect, true);
    } else if (currentHealth <= 0) {
        Die();
    }
}

void PlayerCar::SetInProtectionMode() { StartProtection(); }

void PlayerCar::StartProtection() {
    isInHurtState = true;
    // An older timer left running would end the new protection early, since both routines clear
    // the same flag.
    StopRoutine(protectionRoutine);
    protectionRoutine = StartRoutine(ProtectionRoutine());
}

engine::Routine PlayerCar::ProtectionRoutine() {
    co_await engine::WaitSeconds(hurtMaxDuration);
    isInHurtState = false;
    // UpdateHurtFlash stops with the flag, so without this the car would keep its last flash
    // colour.
    SetEmission(engine::Color::Clear());
}

void PlayerCar::Die() {
    if (UIManager* ui = UIManager::Instance())
        if (ui->Add_T)
            if (auto* back = ui->Add_T->GetComponentInChildren<BackButtonCtl>(true)) back->HideButton();
    Ui([](UIManager& ui) { ui.HideFeverScreenSplash(); });
    if (SteeringWheel* wheel = SteeringWheel::Instance()) wheel->Reset();
    // Death ends fever silently: no fever-end sound, no combo mission.
    isInFeverState = false;
    currentCombo = 0;
    Ui([](UIManager& ui) { ui.HideCombo(); });
    // After a fatal hit isInHurtState stays true, because the routine that clears it is gone;
    // ResetPlayer clears it on the next enable.
    gameObject().SetActive(false);  // also ends the protection routine
    if (PlayerManager* pm = PlayerManager::Instance()) pm->GeneratePlayerExplosion();

    DC* data = DC::Instance();
    GameMessager* hub = GameMessager::Instance();
    int threshold = ChaseMode() ? chaseModeReviveScore : loopModeReviveScore;
    // The score must exceed the threshold: in CarVsCops 59 is not enough and 60 is. The revive is
    // spent when it is offered, not when it is accepted.
    if (data && data->restReviveTimes >= 1 && data->GamePnlScore() > threshold) {
        data->restReviveTimes -= 1;
        if (hub) hub->GameToUI_TryToRevive();
    } else if (hub) {
        hub->GameToUI_GameOverEvent();
    }
}

// GeneratePlayer calls this right after moving the car to its start, so the trails stay off during
// that jump.
void PlayerCar::ShowTrail() { Invoke(&PlayerCar::ShowTrailNow, 0.4f); }

void PlayerCar::ShowTrailNow() {
    if (trailLeft) trailLeft->gameObject().SetActive(true);
    if (trailRight) trailRight->gameObject().SetActive(true);
}

void PlayerCar::HideTrail() {
    if (trailLeft) trailLeft->gameObject().SetActive(false);
    if (trailRight) trailRight->gameObject().SetActive(false);
}

void PlayerCar::SetEmission(engine::Color c) {
    if (playerMat) playerMat->emissionColor = c;
}

}  // namespace game
