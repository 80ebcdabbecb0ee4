#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
class Transform;
}

namespace game {

class PlayerCar;

// Every pooled ground enemy: small and big police cars and missiles, told apart by the word in
// their object's name. In CarVsCops it drives forward and yaws towards the player car; in
// LoopDrive a police car drives in to its trace and circles the loop centre. Police cars hurt
// each other; every enemy hurts the player car it touches and itself. At no health it goes back
// to its pool with an explosion, the crash sound, its score and mission progress.
class EnemyCar : public engine::Component {
public:
    enum class Kind { Small, Big, Missile, Other };

    engine::Rigidbody* rb = nullptr;
    engine::Ref<PlayerCar> player;
    float moveSpeed = 1;
    float rotateSpeed = 1;
    int enemyMaxHealth = 5;
    int currentHealth = 5;
    engine::Ref<engine::GameObject> lightDamageEffect;
    engine::Ref<engine::GameObject> hardDamageEffect;
    float protectionTime = 1;
    bool isHurt = false;
    float timeSinceLastHurt = 0;
    int deathMultiplifer = 1;
    engine::Ref<engine::GameObject> trailLeft;
    engine::Ref<engine::GameObject> trailRight;
    bool isInnerTrace = false;
    engine::Transform* loopCenter = nullptr;
    bool arriveInTrace = false;
    // A copy taken from its pool shows its trails this long after it appears, so that no trail
    // is drawn across the jump from where it last was.
    float trailShowDelay = 0.3f;

    static Kind KindOf(std::string_view objectName);
    Kind kind() const { return KindOf(name()); }

    void ResetEnemy();
    void SetTestData();
    void GetHurt();
    void OnBackBtnClick();
    void DelayShowTrail();

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void TakeReferences();
    void ChaseMove();
    void LoopMove();
    void OnContact(engine::Collider& other);
    void DestroyEnemy();
    bool referencesTaken_ = false;
};

}  // namespace game
