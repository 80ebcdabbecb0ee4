#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "HeadlessGame.h"
#include "app/Autopilot.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/ui/Toggle.h"
#include "game/core/DataController.h"
#include "game/devtools/TestManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/player/PlayerManager.h"
#include "game/ui/UIManager.h"
#include "game/world/CoinManager.h"
#include "game/world/PoolManager.h"

namespace {

using DC = game::DataController;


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
    // A benchmark runs far longer than a run lasts: the car takes no hits.
    if (auto* tuning = game::TestManager::Instance())
        if (tuning->noColliderToggle) tuning->noColliderToggle->SetIsOn(true);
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

namespace {

// The heaviest CarVsCops moment: the program's scene and systems on the player's own SQLite
// store, a run past 80 s with every pool at its cap (small and big police cars, missiles, the
// helicopter, eight coins). The car is invincible (the tuning panel's switch) so the run lasts;
// police cars still crash into it and each other, so the pools are topped up between samples,
// outside the timing.
struct HeaviestChase {
    std::filesystem::path dir;
    std::unique_ptr<engine::SqlitePrefStore> store;
    engine::Scene scene;
    HeaviestChase() {
        dir = std::filesystem::temp_directory_path() / ("pursuit-heavy-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::string error;
        store = engine::SqlitePrefStore::Open((dir / "prefs.db").string(), error);
        BuildHeadlessGame(scene, store.get());
        Frames(10);
        if (auto* tuning = game::TestManager::Instance())
            if (tuning->noColliderToggle) tuning->noColliderToggle->SetIsOn(true);
        if (auto* ui = game::UIManager::Instance()) {
            ui->OnGoToSubModeBtnClick("CarVsCops");
            ui->OnStartGameBtnClick();
        }
        Frames(80 * 60);
        TopUp();
    }
    ~HeaviestChase() { std::filesystem::remove_all(dir); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(1.0f / 60);
    }
    // Every idle enemy and coin back on the field around the car.
    void TopUp() {
        auto* pools = game::PoolManager::Instance();
        auto* pm = game::PlayerManager::Instance();
        if (!pools || !pm || !pm->GetPlayer()) return;
        const engine::Vec3 at = pm->GetPlayer()->transform().position();
        int k = 0;
        for (const char* tag : {game::EnemyManager::kSmallTag, game::EnemyManager::kBigTag,
                                game::EnemyManager::kMissileTag, game::EnemyManager::kHelicopterTag})
            while (pools->ActiveCount(tag) < pools->PoolSize(tag)) {
                const float a = 0.7f * static_cast<float>(k++);
                pools->SpawnFromPool(tag, at + engine::Vec3(9 * std::sin(a), 0, 9 * std::cos(a)), engine::math::Identity());
            }
        if (auto* coins = game::CoinManager::Instance()) coins->GenerateCoins();
    }
    bool AtCap() const {
        auto* pools = game::PoolManager::Instance();
        for (const char* tag : {game::EnemyManager::kSmallTag, game::EnemyManager::kBigTag,
                                game::EnemyManager::kMissileTag, game::EnemyManager::kHelicopterTag,
                                game::CoinManager::kCoinTag})
            if (pools->ActiveCount(tag) < pools->PoolSize(tag)) return false;
        return true;
    }
};

// Mean microseconds per 1/60 s frame of the bare Bullet floor stepping the same mix
// (bench/baseline), run beside the game in the same benchmark, with `extra` arguments;
// negative when it could not be run.
double BareBulletMicrosPerFrame(const std::string& extra = "") {
    const std::string cmd = std::string(BARE_BULLET_WORLD_BINARY) + " --frames 20000 " + extra + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    if (!pipe) return -1;
    std::string out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, pipe.get())) out += buf;
    const std::string key = "\"usPerFrame\":";
    const auto at = out.find(key);
    return at == std::string::npos ? -1 : std::strtod(out.c_str() + at + key.size(), nullptr);
}

// Reports beside the game's frame the bare Bullet floor's frame (`bare_bullet_us`: its ghosts'
// overlaps of bounds; `bare_bullet_exact_us`: with Bullet's narrowphase on those pairs too), the
// ratio of the game's frame to the floor's (`ratio_to_bare_bullet`), and the Bullet objects the
// game's physics holds (`bullet_objects`; the floor holds the same 23).
void BM_GameFrameCarVsCopsHeaviest(benchmark::State& state) {
    HeaviestChase g;
    if (DC::topPanel != DC::TopPanel::InGame || !g.AtCap()) {
        state.SkipWithError("the heaviest moment was not reached");
        return;
    }
    int sinceTopUp = 0;
    for (auto _ : state) {
        g.Frames(1);
        if (++sinceTopUp == 30) {
            state.PauseTiming();
            g.TopUp();
            sinceTopUp = 0;
            state.ResumeTiming();
        }
    }
    const auto* physics = g.scene.GetSystem<engine::PhysicsWorld>();
    state.counters["bullet_objects"] = physics ? static_cast<double>(physics->BodyCount()) : 0;
    const double bare = BareBulletMicrosPerFrame();
    state.counters["bare_bullet_us"] = bare;
    state.counters["bare_bullet_exact_us"] = BareBulletMicrosPerFrame("--exact 1");
    state.counters["ratio_to_bare_bullet"] = benchmark::Counter(
        bare > 0 ? 1e-6 * bare : 0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameFrameCarVsCopsHeaviest)->Unit(benchmark::kMicrosecond);

}  // namespace
