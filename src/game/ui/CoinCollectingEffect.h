#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Particle.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// A coin burst that flies out, drifts towards the coin counter and flies back (developer key B).
class CoinCollectingEffect : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> ps;
    std::vector<engine::Particle> particles;
    float halfLifetime = 1;
    engine::Vec3 posInit{0, 0, 0};

    void OnStart() override;
    void OnUpdate() override;
    engine::Routine PlayCoinEffect();
};

}  // namespace game
