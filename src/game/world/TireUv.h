#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/render/TrailRenderer.h"

namespace game {

// Scrolls the texture of a wheel trail so the tread pattern seems to roll.
class TireUv : public engine::Component {
public:
    float speed = 0;  // texture units per second
    engine::Vec2 OFF{0, 0};

    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::TrailRenderer> trail;
};

}  // namespace game
