/*
 * Plays a particle burst in two halves of halfLifetime seconds each: the particles fly out, then
 * their velocities are reversed while the object itself is tweened towards a fixed local point.
 */
#include "game/ui/CoinCollectingEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Anim.h"
#include "game/devtools/TestManager.h"

namespace game {

namespace {
const engine::Vec2 kDriftTarget{5.0f, 7.3f};
}

void CoinCollectingEffect::OnStart() {
    ps = GetComponent<engine::ParticleSystem>();
    posInit = transform().position();
}

void CoinCollectingEffect::OnUpdate() {
    if (TestManager::devKeysOn && input().KeyUp(engine::Key::B)) StartRoutine(PlayCoinEffect());
}

engine::Routine CoinCollectingEffect::PlayCoinEffect() {
    // The previous play left the object at the drift target, so each one starts again from the
    // saved position.
    transform().SetPosition(posInit);
    if (ps) {
        ps->Stop();
        // Particles must outlive the turn: with halfLifetime 1 they live 2 s and reverse after 1
        // s.
        ps->startLifetime = 2 * halfLifetime;
        ps->Play();
    }
    co_await engine::WaitSeconds{halfLifetime};
    engine::Transform& t = transform();
    engine::anim::LocalMoveTo(t, {kDriftTarget.x, kDriftTarget.y, t.localPosition().z}, halfLifetime);
    if (!ps) co_return;
    particles.resize(static_cast<std::size_t>(ps->maxParticles));
    const int count = ps->GetParticles(particles.data(), static_cast<int>(particles.size()));
    for (int i = 0; i < count; ++i) particles[static_cast<std::size_t>(i)].velocity = -particles[static_cast<std::size_t>(i)].velocity;
    ps->SetParticles(particles.data(), count);
}

}  // namespace game
