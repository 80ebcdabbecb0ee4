#include <benchmark/benchmark.h>

#include "app/AppConfig.h"
#include "app/Autopilot.h"
#include "app/SceneSetup.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "game/content/GameScene.h"
#include "game/core/DataController.h"
#include "game/ui/UIManager.h"

namespace {

using DC = game::DataController;

// The game scene as the headless program runs it, on an in-memory store.
struct HeadlessGame {
    engine::MemoryPrefStore prefs;
    engine::Scene scene;
    HeadlessGame() {
        app::AppConfig config;
        config.headless = true;
        config.width = app::AppConfig::kHeadlessWidth;
        config.height = app::AppConfig::kHeadlessHeight;
        scene.SetPrefs(&prefs);
        app::SetupScene(scene, config, nullptr);
        game::BuildGameScene(scene);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(1.0f / 60);
    }
};

// The car drives by itself behind the CarVsCops menus.
void BM_GameFrameCarVsCopsMenu(benchmark::State& state) {
    HeadlessGame g;
    g.Frames(120);
    for (auto _ : state) g.Frames(1);
}
BENCHMARK(BM_GameFrameCarVsCopsMenu)->Unit(benchmark::kMicrosecond);

// A LoopDrive run in progress, steered by the autopilot through the player's own controls.
void BM_GameFrameLoopDriveRun(benchmark::State& state) {
    HeadlessGame g;
    app::Autopilot pilot;
    g.Frames(10);
    if (auto* ui = game::UIManager::Instance()) {
        ui->OnGoToSubModeBtnClick("LoopDrive");
        ui->OnStartGameBtnClick();
    }
    DC::topPanel = DC::TopPanel::InGame;
    for (int i = 0; i < 60; ++i) {
        pilot.BeforeFrame(g.scene);
        g.Frames(1);
    }
    for (auto _ : state) {
        pilot.BeforeFrame(g.scene);
        g.Frames(1);
        if (DC::topPanel != DC::TopPanel::InGame) {
            state.SkipWithError("the run ended during the benchmark");
            break;
        }
    }
}
BENCHMARK(BM_GameFrameLoopDriveRun)->Unit(benchmark::kMicrosecond);

// Building the whole game scene and running its first frame, inside the process (the program's
// own start adds loading its libraries and opening the store; see AppBench).
void BM_SceneBuildToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame g;
        g.Frames(1);
    }
}
BENCHMARK(BM_SceneBuildToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
