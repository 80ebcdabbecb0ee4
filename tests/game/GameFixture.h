#pragma once
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

// A headless scene with every engine system the game uses and an in-memory preference store.
// Declare it before anything whose lifetime the scene's teardown may still touch.
struct GameFixture {
    engine::MemoryPrefStore prefs;
    engine::Scene scene;
    engine::SilentAudioBackend* audio = nullptr;

    GameFixture() {
        scene.SetPrefs(&prefs);
        scene.AddSystem<engine::PhysicsWorld>();
        engine::ui::UiSystem::Ensure(scene);
        scene.AddSystem<engine::TweenSystem>();
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        audio = backend.get();
        scene.AddSystem<engine::AudioSystem>(scene, std::move(backend));
        scene.AddSystem<engine::RenderSettings>();
    }
    void Frame(float dt = 1.0f / 60) { scene.Step(dt); }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) scene.Step(dt);
    }
};
