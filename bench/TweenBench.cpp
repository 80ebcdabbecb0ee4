#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Anim.h"
#include "engine/tween/TweenSystem.h"

using namespace engine;

// One frame of the animation phase with 200 running tweens: moves, scales, rotations, a few
// shakes and timelines, as a busy screen might have. Target: at most 20 us.
static void BM_Advance200Tweens(benchmark::State& state) {
    Scene scene(1);
    for (int i = 0; i < 200; ++i) {
        // Appended, not "T" + ...: gcc 12 at -O3 warns falsely (-Wrestrict) on a literal plus a temporary.
        Transform& t = scene.CreateObject(std::string("T").append(std::to_string(i)))->transform();
        switch (i % 5) {
            case 0: anim::LocalMoveTo(t, Vec3(10, 2, 3), 1).Repeat(-1, RepeatMode::PingPong); break;
            case 1: anim::ScaleTo(t, 2, 1).Repeat(-1); break;
            case 2: anim::LocalRotateTo(t, Vec3(0, 90, 0), 1).Repeat(-1, RepeatMode::PingPong); break;
            case 3: anim::LocalMoveYTo(t, 40, 0.5f).Repeat(-1).WithEase(Easing::ElasticOut); break;
            case 4: anim::ShakeLocalPosition(t, 1, 0.1f).Repeat(-1); break;
        }
    }
    TweenSystem& system = TweenSystem::Of(scene);
    system.OnAnimate(1 / 60.0f);
    for (auto _ : state) system.OnAnimate(1 / 60.0f);
    state.counters["tweens"] = static_cast<double>(system.RunningCount());
}
BENCHMARK(BM_Advance200Tweens)->Unit(benchmark::kMicrosecond);
