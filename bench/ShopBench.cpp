#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../tests/engine/gl/TestDisplay.h"
#include "HeadlessGame.h"
#include "app/AppConfig.h"
#include "app/SceneSetup.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/Window.h"
#include "game/content/GameScene.h"
#include "game/core/DataController.h"
#include "game/ui/CarShopPnl.h"
#include "game/ui/UIManager.h"

namespace {

constexpr float kDt = 1.0f / 60;

struct ShopGame : HeadlessGame {
    void OpenShop() {
        if (game::UIManager* ui = game::UIManager::Instance())
            if (ui->carShopPanel) ui->carShopPanel->OnPanelShowing();
    }
};

// One headless frame with the shop open: the five stands follow the content, the centred one
// updates the buy or choose button.
void BM_GameFrameShopOpen(benchmark::State& state) {
    ShopGame g;
    for (int i = 0; i < 120; ++i) g.scene.Step(kDt);
    g.OpenShop();
    for (int i = 0; i < 30; ++i) g.scene.Step(kDt);
    if (game::DataController::topPanel != game::DataController::TopPanel::ShopPnl) {
        state.SkipWithError("the shop did not open");
        return;
    }
    for (auto _ : state) g.scene.Step(kDt);
}
BENCHMARK(BM_GameFrameShopOpen)->Unit(benchmark::kMicrosecond);

// Opening the shop in the window: the longest of the frames around the opening (the frame that
// opens it and the 20 after, the carousel's first drawing among them) against the median of
// 120 ordinary frames before it, each iteration with a fresh renderer (so nothing is on the GPU
// yet) and a fresh scene. longest_over_median is the median of the iterations (target at most
// 2), worst_over_median the worst; ordinary_longest_over_median is the same figure for ordinary
// frames alone, the machine's own jitter.
void BM_WindowedShopOpening(benchmark::State& state) {
    static engine::testing::TestDisplay display;
    std::string error;
    auto window = engine::Window::Open(engine::WindowOptions{450, 800, "bench", false}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    window->SetTargetFrameRate(0);
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios, jitter;
    double median = 0;
    for (auto _ : state) {
        engine::Renderer renderer(*window);
        ShopGame g;
        auto frame = [&] {
            const auto t0 = Clock::now();
            window->PumpEvents(g.scene);
            g.scene.RunFrame(kDt);
            renderer.Draw(g.scene);
            window->Present();
            g.scene.EndFrame();
            return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        };
        for (int i = 0; i < 60; ++i) frame();  // start-up: the font atlas, the first uploads
        std::vector<double> ordinary;
        for (int i = 0; i < 120; ++i) ordinary.push_back(frame());
        const double ordinaryLongest = *std::max_element(ordinary.begin(), ordinary.end());
        std::nth_element(ordinary.begin(), ordinary.begin() + ordinary.size() / 2, ordinary.end());
        median = ordinary[ordinary.size() / 2];
        g.OpenShop();
        std::vector<double> around;
        for (int i = 0; i < 21; ++i) around.push_back(frame());
        if (std::getenv("SHOP_BENCH_TRACE")) {
            for (double a : around) std::fprintf(stderr, "%.2f ", a);
            std::fprintf(stderr, " median %.2f\n", median);
        }
        ratios.push_back(*std::max_element(around.begin(), around.end()) / median);
        jitter.push_back(ordinaryLongest / median);
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(jitter.begin(), jitter.end());
    state.counters["median_ms"] = median;
    state.counters["longest_over_median"] = ratios[ratios.size() / 2];
    state.counters["worst_over_median"] = ratios.back();
    state.counters["ordinary_longest_over_median"] = jitter[jitter.size() / 2];
    state.SetLabel(display.kind() + ", " + window->glRenderer());
}
BENCHMARK(BM_WindowedShopOpening)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
