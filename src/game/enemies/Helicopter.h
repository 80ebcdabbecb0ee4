#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
}

namespace game {

class PlayerCar;

// The run's one helicopter: it chases the player car in both modes, feeding its fever gauge
// when close, and cannot be destroyed. It leaves the field with the game-over panel or the back
// key and is not sent again in the same run.
class Helicopter : public engine::Component {
public:
    engine::Rigidbody* rb = nullptr;
    engine::Ref<PlayerCar> player;
    float moveSpeed = 1;
    float rotateSpeed = 1;

    void OnBackBtnClick();

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
};

}  // namespace game
