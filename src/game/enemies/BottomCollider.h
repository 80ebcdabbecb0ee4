#pragma once
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace game {

// A lava kill zone: an object tagged "Car" that falls in during play loses its model, stops
// falling and ends the run, with a splash of lava where it went in.
class BottomCollider : public engine::Component {
public:
    engine::Template lavaParticleEffect;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
