#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderComponent.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Particle.h"

namespace engine {

enum class SimulationSpace { Local, World };

// Emits and moves particles in its per-frame hook with game time and the scene's random
// generator, so a headless run simulates exactly what a window shows. Particles leave the
// object's position in a cone around its +z (`shapeAngle`, degrees; 0 is a straight jet,
// 180 every direction).
class ParticleSystem : public RenderComponent<ParticleSystem> {
public:
    struct Burst {
        float time = 0;  // seconds into each cycle
        int count = 10;
    };

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::White();
    float gravityModifier = 0;  // times 9.81 downwards
    int maxParticles = 1000;
    float rateOverTime = 10;    // particles per second while emitting
    std::vector<Burst> bursts;
    float shapeAngle = 25;
    float shapeRadius = 0;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    bool fadeOut = true;        // alpha falls to 0 over each particle's life
    MaterialPtr material;
    int layer = 0;

    void Play();
    void Stop(bool clear = false);  // stops emitting; live particles finish unless cleared
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float systemTime() const { return time_; }

    // Copies the live particles into `out` (resized to the count); returns the count.
    int GetParticles(std::vector<Particle>& out) const;
    int GetParticles(Particle* out, int size) const;
    // Replaces the live particles with the first `count` of `in`; particles with no remaining
    // lifetime are dropped and at most maxParticles are kept.
    void SetParticles(const Particle* in, int count);
    void SetParticles(const std::vector<Particle>& in) { SetParticles(in.data(), static_cast<int>(in.size())); }

    // Advances the simulation by dt seconds (the per-frame hook calls it with game time).
    void Simulate(float dt);

    void OnEnable() override;
    void OnUpdate() override;

private:
    void EmitOne();
    void EmitAccordingToSchedule(float from, float to);

    std::vector<Particle> particles_;
    float time_ = 0;
    float rateAccumulator_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine
