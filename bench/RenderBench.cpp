#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../tests/engine/gl/TestDisplay.h"
#include "engine/core/Scene.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/Window.h"
#include "game/content/DemoScene.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

testing::TestDisplay& Display() {
    static testing::TestDisplay display;
    return display;
}

// The demonstration scene simulated with no window: particles, trail sampling, the car.
void BM_HeadlessDemoFrame(benchmark::State& state) {
    Scene scene(1);
    game::BuildDemoScene(scene);
    for (auto _ : state) scene.Step(kDt);
}
BENCHMARK(BM_HeadlessDemoFrame)->Unit(benchmark::kMicrosecond);

void Frame(Window& window, Renderer& renderer, Scene& scene) {
    window.PumpEvents(scene);
    scene.RunFrame(kDt);
    renderer.Draw(scene);
    window.Present();
    scene.EndFrame();
}

// A 450 x 800 window drawing unpaced, or null with the benchmark marked as skipped.
std::unique_ptr<Window> OpenBenchWindow(benchmark::State& state) {
    std::string error;
    auto window = Window::Open(WindowOptions{450, 800, "bench", false}, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    window->SetTargetFrameRate(0);
    return window;
}

// One whole windowed frame at 450 x 800 on the software rasteriser. CPU time counts every
// thread of the process, the rasteriser's too.
void BM_WindowedDemoSceneFrame(benchmark::State& state) {
    state.SetLabel(Display().kind());
    auto window = OpenBenchWindow(state);
    if (!window) return;
    Renderer renderer(*window);
    Scene scene(1);
    game::BuildDemoScene(scene);
    for (int i = 0; i < 10; ++i) Frame(*window, renderer, scene);
    for (auto _ : state) Frame(*window, renderer, scene);
    state.SetLabel(Display().kind() + ", " + window->glRenderer());
}
BENCHMARK(BM_WindowedDemoSceneFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowedDemoSceneFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// From nothing to the first frame on screen: window, renderer (shaders, font atlas), scene.
void BM_DemoSceneStartToFirstFrame(benchmark::State& state) {
    state.SetLabel(Display().kind());
    for (auto _ : state) {
        auto window = OpenBenchWindow(state);
        if (!window) return;
        auto renderer = std::make_unique<Renderer>(*window);
        Scene scene(1);
        game::BuildDemoScene(scene);
        Frame(*window, *renderer, scene);
        state.PauseTiming();
        renderer.reset();  // its GL objects go while the context lives
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DemoSceneStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
