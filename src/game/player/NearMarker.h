#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class PlayerCar;

// The fever gauge's reach drawn where the player looks: a ring on the ground round the car, as
// wide as the car's `nearbyDist`, lit while an enemy is inside it (the same frames the HUD's
// `feverArea` shows). Seeing a police car cross the ring as the gauge starts to fill teaches how
// close to drive. The ring sits on its own object, so the car's squash and heading never bend it.
class NearMarker : public engine::Component {
public:
    engine::Ref<PlayerCar> car;
    engine::Ref<engine::MeshRenderer> ring;  // a unit-radius ring, scaled to the reach
    float pulseSpeed = 3;                    // radians per second of the ring's slow breathing
    float pulseDepth = 0.25f;                // of its alpha

    void OnLateUpdate() override;
};

}  // namespace game
