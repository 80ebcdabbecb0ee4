#include <benchmark/benchmark.h>

#include "app/AppConfig.h"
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

// A LoopDrive run in progress, with the no-collision switch off.
void BM_GameFrameLoopDriveRun(benchmark::State& state) {
    HeadlessGame g;
    g.Frames(10);
    if (auto* ui = game::UIManager::Instance()) {
        ui->OnGoToSubModeBtnClick("LoopDrive");
        ui->OnStartGameBtnClick();
    }
    DC::topPanel = DC::TopPanel::InGame;
    g.Frames(60);
    for (auto _ : state) {
        g.Frames(1);
        if (DC::topPanel != DC::TopPanel::InGame) {
            state.SkipWithError("the run ended during the benchmark");
            break;
        }
    }
}
BENCHMARK(BM_GameFrameLoopDriveRun)->Unit(benchmark::kMicrosecond);

}  // namespace
