#pragma once
#include "engine/core/MathTypes.h"

namespace engine {

// One live particle, as ParticleSystem::GetParticles hands it out and SetParticles takes it.
// Positions and velocities are in the system's simulation space.
struct Particle {
    Vec3 position{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    float startLifetime = 1;
    float remainingLifetime = 1;  // the particle dies when this reaches 0
    float startSize = 1;
    Color startColor = Color::White();
};

}  // namespace engine
