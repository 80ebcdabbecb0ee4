#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Three small behaviours per object, each with per-frame and after-update work, as the game's
// cars and managers have.
class Spin : public Component {
public:
    float angle = 0;
    void OnUpdate() override { angle += time().deltaTime; }
};
class Follow : public Component {
public:
    Vec3 target{0};
    void OnUpdate() override { target.x += 0.001f; }
    void OnLateUpdate() override { target.y = target.x; }
};
class Counter : public Component {
public:
    int n = 0;
    void OnUpdate() override { ++n; }
};

void BM_HookDispatch1000Objects(benchmark::State& state) {
    Scene scene;
    scene.time.fixedDeltaTime = 1000.0f;  // dispatch only: no physics steps in these frames
    scene.Build([&] {
        for (int i = 0; i < 1000; ++i) {
            // Appended, not "o" + ...: gcc 12 at -O3 warns falsely (-Wrestrict) on a literal plus a temporary.
            GameObject* o = scene.CreateObject(std::string("o").append(std::to_string(i)));
            o->AddComponent<Spin>();
            o->AddComponent<Follow>();
            o->AddComponent<Counter>();
        }
    });
    scene.Step(1.0f / 60);
    constexpr int kHookCallsPerFrame = 1000 * 4;  // three updates and one after-update per object
    for (auto _ : state) {
        scene.RunFrame(1.0f / 60);
        scene.EndFrame();
    }
    state.counters["ns_per_hook"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kHookCallsPerFrame,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HookDispatch1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
