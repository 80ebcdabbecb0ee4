#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace engine {

void ParticleSystem::Play() {
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    rateAccumulator_ = 0;
    // Bursts at time 0 go off at once, so a one-shot effect shows on the frame it is played.
    EmitAccordingToSchedule(-1.0f, 0.0f);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) {
        particles_.clear();
        playing_ = false;
    }
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Random& rng = scene().effectsRandom;
    // A direction inside the cone around +z.
    float cosMax = std::cos(math::Clamp(shapeAngle, 0.0f, 180.0f) * math::kDeg2Rad);
    float cosT = 1.0f - rng.Value() * (1.0f - cosMax);
    float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float phi = rng.Value() * 2.0f * math::kPi;
    Vec3 dir(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
    Vec2 disc = rng.InsideUnitCircle() * shapeRadius;
    Vec3 offset(disc.x, disc.y, 0);

    Particle p;
    if (simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.position() + t.TransformDirection(offset);
        p.velocity = t.TransformDirection(dir) * startSpeed;
    } else {
        p.position = offset;
        p.velocity = dir * startSpeed;
    }
    p.startLifetime = p.remainingLifetime = startLifetime;
    p.startSize = startSize;
    p.startColor = startColor;
    particles_.push_back(p);
}

void ParticleSystem::EmitAccordingToSchedule(float from, float to) {
    for (const Burst& b : bursts)
        if (b.time > from && b.time <= to) Emit(b.count);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity.y -= 9.81f * gravityModifier * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });

    if (!playing_) return;
    if (emitting_) {
        rateAccumulator_ += rateOverTime * dt;
        int n = static_cast<int>(rateAccumulator_);
        rateAccumulator_ -= static_cast<float>(n);
        Emit(n);
    }
    // A long frame may cross the end of a cycle; the bursts of both cycles go off. The count
    // of cycles is bounded so that a tiny duration cannot stall the frame.
    float remaining = dt;
    for (int cycles = 0; emitting_ && cycles < 64; ++cycles) {
        float to = time_ + remaining;
        if (duration <= 0 || to < duration) {
            EmitAccordingToSchedule(time_, to);
            time_ = to;
            remaining = 0;
            break;
        }
        EmitAccordingToSchedule(time_, duration);
        remaining = to - duration;
        if (!looping) {
            emitting_ = false;
            time_ = duration;
            break;
        }
        time_ = 0;
        EmitAccordingToSchedule(-1.0f, 0.0f);
    }
    time_ += remaining;
    if (!emitting_ && particles_.empty()) playing_ = false;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return particleCount();
}

int ParticleSystem::GetParticles(Particle* out, int size) const {
    int n = std::min(size, particleCount());
    std::copy_n(particles_.begin(), std::max(n, 0), out);
    return std::max(n, 0);
}

void ParticleSystem::SetParticles(const Particle* in, int count) {
    particles_.clear();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i)
        if (in[i].remainingLifetime > 0) particles_.push_back(in[i]);
}

void ParticleSystem::OnEnable() {
    RenderComponent::OnEnable();
    // A system switched back on starts afresh: a pooled object that reappears elsewhere must not
    // bring along the world-space smoke it left behind.
    Clear();
    if (playOnAwake) Play();
}

void ParticleSystem::OnUpdate() { Simulate(time().deltaTime); }

}  // namespace engine
