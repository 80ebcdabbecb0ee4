#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

// A LoopDrive obstacle that squashes flat when the player car drives into it and swells back
// 1.5 s later. The car hurts itself on objects tagged "Obstacle"; this only animates.
class Obstacle : public engine::Component {
public:
    engine::Tween tw;

    static constexpr float expandDelay = 1.5f;
    static constexpr float expandDuration = 1.0f;
    static constexpr float restingScale = 1.5f;

    void ExpandBack();
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
