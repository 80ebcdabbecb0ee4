#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace game {

// The state of the player's car during a run: health, protection, time score, fever, combo.
class PlayerCar : public engine::Component {
public:
    int currentHealth = 3;
    int currentCombo = 0;

    void GetHurt();
    void ResetPlayer();
    void SetInProtectionMode();
    bool IsInFeverState() const;
    void ContributeToNearbyEnemyNum(engine::Vec3 pos);
    void ShowTrail();
    void HideTrail();
};

}  // namespace game
