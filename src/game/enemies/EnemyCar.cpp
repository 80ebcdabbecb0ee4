/*
 * Runs one enemy from being switched on to its destruction: it chases the player in CarVsCops and
 * circles the world origin in LoopDrive. Enabling restores health, effects and tuning, so a
 * switched-off object can be used again. OnUpdate drives the chase forward, then OnLateUpdate
 * steers it or moves the orbit, and counts down the protection after a hit. Trigger contacts lead
 * through OnContact and GetHurt to DestroyEnemy, which hands the result to the counters, score and
 * missions.
 */
#include "game/enemies/EnemyCar.h"

#include "engine/core/MathHelpers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/DataController.h"
#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"
#include "game/devtools/TestManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/player/PlayerCar.h"
#include "game/player/PlayerManager.h"
#include "game/progression/MissionManager.h"
#include "game/ui/AudioController.h"
#include "game/ui/UIManager.h"
#include "game/world/SceneManager.h"

namespace game {

using DC = DataController;
using engine::Vec3;
namespace math = engine::math;

namespace {
const Vec3 kUp(0, 1, 0);
// Gives 1.2, so a trace speed of 50 turns 60 degrees in a second, or 1 degree in a frame at 60
// frames a second.
constexpr float kTraceStepPerSecond = 0.02f * 60;
bool Has(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }
void SetShown(engine::GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

// The order of the tests decides for a name that holds more than one of the words: "Small" wins
// over "Big", and "Big" over "Missile".
EnemyCar::Kind EnemyCar::KindOf(std::string_view n) {
    if (Has(n, "Small")) return Kind::Small;
    if (Has(n, "Big")) return Kind::Big;
    if (Has(n, "Missile")) return Kind::Missile;
    return Kind::Other;
}

void EnemyCar::OnEnable() {
    UIMessager::EscClickEvent.Subscribe(this, &EnemyCar::OnBackBtnClick);
    ResetEnemy();
    Invoke(&EnemyCar::DelayShowTrail, trailShowDelay);
}

void EnemyCar::OnDisable() {
    UIMessager::EscClickEvent.Unsubscribe(this, &EnemyCar::OnBackBtnClick);
    // A car switched off before the delay has run out must not have its trails turned on
    // afterwards.
    CancelInvoke(&EnemyCar::DelayShowTrail);
}

void EnemyCar::OnStart() { TakeReferences(); }

void EnemyCar::TakeReferences() {
    if (referencesTaken_) return;
    referencesTaken_ = true;
    rb = GetComponent<engine::Rigidbody>();
    PlayerManager* pm = PlayerManager::Instance();
    player = pm ? pm->GetPlayer() : nullptr;
    SceneManager* field = SceneManager::Instance();
    loopCenter = field ? field->GetLoopCenterTransform() : nullptr;
    // Big cars and missiles take the inner trace; a name with "Small" in it takes the outer one.
    isInnerTrace = !Has(name(), "Small");
}

void EnemyCar::ResetEnemy() {
    SetTestData();
    arriveInTrace = false;
    isHurt = false;
    timeSinceLastHurt = 0;
    currentHealth = enemyMaxHealth;
    SetShown(lightDamageEffect, false);
    SetShown(hardDamageEffect, kind() == Kind::Missile);
}

// "Small" stands for the big cars too, since the tuning panel reads the same sliders for both. A
// missing slider yields 0 rather than leaving the old value, while kind Other keeps its own
// speeds.
void EnemyCar::SetTestData() {
    const Kind k = kind();
    if (k == Kind::Other) return;
    const char* type = k == Kind::Missile ? "Missile" : "Small";
    if (TestManager* tuning = TestManager::Instance()) {
        moveSpeed = tuning->GetEnemySpeed(type);
        rotateSpeed = tuning->GetEnemyTurn(type);
    }
}

void EnemyCar::OnUpdate() {
    if (DC::topPanel == DC::TopPanel::SubModeStart && gameObject().activeSelf()) {
        gameObject().SetActive(false);
        return;
    }
    if (DC::gameMode != DC::GameMode::CarVsCops) return;
    engine::Transform& t = transform();
    t.SetPosition(t.position() + t.forward() * moveSpeed * time().deltaTime);
    if (player) player->ContributeToNearbyEnemyNum(t.position());
}

void EnemyCar::OnLateUpdate() {
    if (!player) return;
    if (DC::gameMode == DC::GameMode::LoopDrive) LoopMove();
    else ChaseMove();
    if (isHurt) {
        timeSinceLastHurt += time().deltaTime;
        if (timeSinceLastHurt > protectionTime) {
            timeSinceLastHurt = 0;
            isHurt = false;
        }
    }
    engine::Transform& t = transform();
    const Vec3 p = t.position();
    t.SetPosition(Vec3(p.x, 0, p.z));
}

// Only turns the car; OnUpdate moves it, so the body's velocity is cleared to keep physics from
// adding to that step. The turn rate follows the sine of the angle to the player: facing (0,0,1)
// with the player towards (1,0,0), c is -1 and the spin about y is +rotateSpeed, fading to 0 as
// the car lines up.
void EnemyCar::ChaseMove() {
    const Vec3 pos = transform().position();
    const Vec3 d = math::Normalized(player->transform().position() - pos);
    const float c = math::Cross(d, transform().forward()).y;
    if (!rb) return;
    rb->velocity = Vec3(0, 0, 0);
    rb->angularVelocity = Vec3(0, -c * rotateSpeed, 0);
}

void EnemyCar::LoopMove() {
    if (rb) {
        rb->velocity = Vec3(0, 0, 0);
        rb->angularVelocity = Vec3(0, 0, 0);
    }
    EnemyManager* enemies = EnemyManager::Instance();
    if (!enemies) return;
    engine::Transform& t = transform();
    const float radius = isInnerTrace ? enemies->innerTraceRadius : enemies->outerTraceRadius;
    // Arrival is remembered until the next reset, so a car that later drifts out to the radius
    // keeps orbiting instead of driving in again.
    if (math::Magnitude(t.position()) < radius) {
        arriveInTrace = true;
    } else if (!arriveInTrace) {
        if (loopCenter) t.LookAt(*loopCenter);
        t.SetPosition(t.position() + t.forward() * enemies->enemyGoInSpeed * time().deltaTime);
        return;
    }
    // The traces' speeds were tuned as a step of speed x 0.02 degrees a frame at 60 frames a
    // second; taken per second of game time, the orbit keeps that pace at any frame rate and
    // stands still with the game.
    const float speed = isInnerTrace ? enemies->innerTraceSpeed : enemies->outerTraceSpeed;
    t.RotateAround(Vec3(0, 0, 0), kUp, speed * kTraceStepPerSecond * time().deltaTime);
    const Vec3 r = math::Normalized(t.position());
    Vec3 tangent = math::Cross(r, kUp);
    // At (1,0,0) the cross product is (0,0,1) and the inner trace takes (0,0,-1), so the two
    // traces face opposite ways round.
    if (isInnerTrace) tangent = -tangent;
    const Vec3 heading = math::RotateTowards(t.forward(), tangent, enemies->enemyLoopRotSpeed * time().deltaTime, 0);
    t.SetRotation(math::LookRotation(heading, kUp));
}

void EnemyCar::OnTriggerEnter(engine::Collider& other) { OnContact(other); }

// Lets a lasting contact hurt again once the protection has run out, which the enter call alone
// would not do.
void EnemyCar::OnTriggerStay(engine::Collider& other) {
    if (gameObject().activeInHierarchy()) OnContact(other);
}

// Between enemies a car hurts only itself here, and missiles neither give nor take such hits.
// Touching the player hurts both sides.
void EnemyCar::OnContact(engine::Collider& other) {
    if (isHurt) return;
    if (other.CompareTag("Enemy")) {
        if (Has(other.name(), "Missile") || Has(name(), "Missile")) return;
        isHurt = true;
        timeSinceLastHurt = 0;
        GetHurt();
    } else if (other.CompareTag("PlayerCar")) {
        isHurt = true;
        timeSinceLastHurt = 0;
        if (player) player->GetHurt();
        GetHurt();
    }
}

// In LoopDrive one hit destroys. Otherwise, starting from 3 health, the first hit shows light
// damage, the second swaps it for hard damage and the third destroys; hits above 3 show nothing.
void EnemyCar::GetHurt() {
    if (DC::gameMode == DC::GameMode::LoopDrive) {
        currentHealth = 0;
        DestroyEnemy();
        return;
    }
    const int before = currentHealth;
    --currentHealth;
    if (before == 1) {
        DestroyEnemy();
    } else if (before == 2) {
        SetShown(lightDamageEffect, false);
        SetShown(hardDamageEffect, true);
    } else if (before == 3) {
        SetShown(lightDamageEffect, true);
    }
}

// The car is switched off partway through, yet the rest still runs to report the kill. Leaving by
// the back key or the sub-mode screen skips this method, so it brings no score, explosion or
// counter change.
void EnemyCar::DestroyEnemy() {
    EnemyManager* enemies = EnemyManager::Instance();
    const Kind k = kind();
    if (enemies) {
        if (k == Kind::Small) --enemies->existingSmallPoliceCarNum;
        else if (k == Kind::Big) --enemies->existingBigPoliceCarNum;
        else if (k == Kind::Missile) --enemies->existingMissileNum;
    }
    if (trailLeft && trailRight) {
        trailLeft->SetActive(false);
        trailRight->SetActive(false);
    }
    gameObject().SetActive(false);
    if (DC::topPanel == DC::TopPanel::InGame && enemies) enemies->GenerateExplosion(transform().position());
    if (AudioController* audio = AudioController::Instance())
        audio->PlayEffectClip(AudioController::EffectType::PoliceCarCrashClip);
    if (player && player->IsInFeverState()) {
        // Raised before the score is worked out, so this kill counts in its own combo: from 2 to 3
        // with a multiplier of 10 gives 30. Outside fever the combo is used as it stands.
        ++player->currentCombo;
        if (UIManager* ui = UIManager::Instance()) ui->ShowComboAndAddScoreEffect(player->currentCombo, deathMultiplifer);
    }
    const int score = (player ? player->currentCombo : 0) * deathMultiplifer;
    if (GameMessager* hub = GameMessager::Instance()) hub->GameToUI_GetScoreEvent(score);
    MissionManager* missions = MissionManager::Instance();
    if (missions) missions->UpdateMission(MissionManager::MissionType::GetOneScore, score);
    if (missions && (k == Kind::Small || k == Kind::Big))
        missions->UpdateMission(MissionManager::MissionType::DestroyOneCop, 1);
}

void EnemyCar::OnBackBtnClick() {
    if (DC::topPanel == DC::TopPanel::InGame) gameObject().SetActive(false);
}

void EnemyCar::DelayShowTrail() {
    if (trailLeft && trailRight) {
        trailLeft->SetActive(true);
        trailRight->SetActive(true);
    }
}

}  // namespace game
