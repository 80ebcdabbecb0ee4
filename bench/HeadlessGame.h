#pragma once
#include "app/AppConfig.h"
#include "app/SceneSetup.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "game/content/GameScene.h"

// Sets `scene` up as the headless program does, on `prefs`, and builds the game in it.
inline void BuildHeadlessGame(engine::Scene& scene, engine::PrefStore* prefs) {
    app::AppConfig config;
    config.headless = true;
    config.width = app::AppConfig::kHeadlessWidth;
    config.height = app::AppConfig::kHeadlessHeight;
    scene.SetPrefs(prefs);
    app::SetupScene(scene, config, nullptr);
    game::BuildGameScene(scene);
}

// The game scene as the headless program builds it, on an in-memory store (a stand-in for the
// player's SQLite store, which the benchmarks that need it open themselves).
struct HeadlessGame {
    engine::MemoryPrefStore prefs;
    engine::Scene scene;
    HeadlessGame() { BuildHeadlessGame(scene, &prefs); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(1.0f / 60);
    }
};
