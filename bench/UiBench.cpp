#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;
using namespace engine::ui;

// A canvas of 10 panels, each with a display group and 30 buttons (image, button, label):
// 300 controls, 610 objects, as a busy screen layer would have.
struct Screen300 {
    Scene scene;
    UiSystem& ui = UiSystem::Ensure(scene);
    int clicks = 0;

    Screen300() {
        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        for (int p = 0; p < 10; ++p) {
            GameObject* panel = scene.CreateObject("Panel" + std::to_string(p), canvas);
            panel->AddComponent<RectTransform>()->Stretch();
            panel->AddComponent<DisplayGroup>();
            for (int i = 0; i < 30; ++i) {
                GameObject* b = scene.CreateObject("Btn" + std::to_string(i), panel);
                auto* rt = b->AddComponent<RectTransform>();
                rt->sizeDelta = {120, 60};
                rt->SetAnchoredPosition({-300.0f + (i % 5) * 150 + p * 3, -500.0f + (i / 5) * 150});
                b->AddComponent<Image>();
                b->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
                GameObject* label = scene.CreateObject("Label", b);
                label->AddComponent<RectTransform>()->Stretch();
                label->AddComponent<Text>("Button");
            }
        }
    }
    void Frame() {
        scene.input.BeginFrame();
        ui.OnInput();
    }
};

// One dispatch frame each: a press, then a release (a click) on a control of the top panel.
void BM_PointerDispatch300(benchmark::State& state) {
    Screen300 s;
    Vec2 at{375 - 300 + 27 + 60, 667 - 500 + 30};
    for (auto _ : state) {
        s.scene.input.PointerPress(at);
        s.Frame();
        s.scene.input.PointerRelease(at);
        s.Frame();
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["us_per_dispatch"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (s.clicks != static_cast<int>(state.iterations())) state.SkipWithError("clicks were lost");
}
BENCHMARK(BM_PointerDispatch300)->Unit(benchmark::kMicrosecond);

// A press on empty screen still tests every control.
void BM_RaycastMiss300(benchmark::State& state) {
    Screen300 s;
    for (auto _ : state) benchmark::DoNotOptimize(s.ui.Raycast({5, 1330}));
}
BENCHMARK(BM_RaycastMiss300)->Unit(benchmark::kMicrosecond);

// The walk the renderer makes every frame.
void BM_DrawList300(benchmark::State& state) {
    Screen300 s;
    for (auto _ : state) {
        std::size_t n = 0;
        s.ui.ForEachElement([&](const UiElement&) { ++n; });
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_DrawList300)->Unit(benchmark::kMicrosecond);

}  // namespace
