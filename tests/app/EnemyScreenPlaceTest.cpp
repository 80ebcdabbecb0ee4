#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/AppConfig.h"
#include "app/GameSnapshot.h"
#include "app/SceneSetup.h"
#include "app/SnapshotWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "game/content/GameScene.h"
#include "game/enemies/EnemyManager.h"
#include "game/player/PlayerManager.h"
#include "game/ui/UIManager.h"
#include "game/world/PoolManager.h"

namespace {

using nlohmann::json;

// The game's own scene in a CarVsCops run, on a screen of the given size, with the police
// cars the run sent cleared away so that a test places its own.
struct ChaseOnScreen {
    engine::MemoryPrefStore prefs;
    engine::Scene scene;

    ChaseOnScreen(int width, int height) {
        app::AppConfig config;
        config.headless = true;
        config.width = width;
        config.height = height;
        prefs.SetString("LastLogIn", "19700101");  // no daily bonus in the way
        scene.SetPrefs(&prefs);
        app::SetupScene(scene, config, nullptr);
        game::BuildGameScene(scene);
        Seconds(0.1);
        game::UIManager::Instance()->OnGoToSubModeBtnClick("CarVsCops");
        game::UIManager::Instance()->OnStartGameBtnClick();
        Seconds(0.2);
        for (const auto& copy : game::PoolManager::Instance()->poolDictionary[game::EnemyManager::kSmallTag])
            if (engine::GameObject* o = copy.get()) o->SetActive(false);
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) scene.Step(1.0f / 60);
    }
    engine::Vec3 Car() const {
        return game::PlayerManager::Instance()->GetPlayer()->gameObject().transform().position();
    }
    json Snapshot() {
        std::ostringstream out;
        app::SnapshotWriter writer(std::make_unique<app::LineOutput>(out), 0);
        app::AddGameSnapshot(writer, scene);
        writer.Write(scene);
        return json::parse(out.str());
    }
};

// Police cars put round the car: those the camera shows get the window pixel of their middle,
// the others null, on a 9:16 and a 9:20 portrait screen alike; one 4.5 units to the side, close
// enough to ram the car within a second, is in the picture on both.
TEST(EnemyScreenPlace, TheSnapshotShowsWhereTheCameraDrawsEachEnemyOrNull) {
    struct Case {
        const char* what;
        engine::Vec3 offset;  // from the car
        bool shown;
    } cases[] = {
        {"ahead", {0, 0, 3}, true},
        {"4.5 to the right", {4.5f, 0, 0}, true},
        {"4.5 behind", {0, 0, -4.5f}, true},
        {"behind the camera", {0, 0, -80}, false},
        {"far off to the left", {-15, 0, 0}, false},
    };
    for (const auto& [width, height] : {std::pair{450, 800}, std::pair{360, 800}}) {
        ChaseOnScreen chase(width, height);
        const engine::Vec3 car = chase.Car();
        for (const Case& c : cases)
            ASSERT_TRUE(game::PoolManager::Instance()->SpawnFromPool(game::EnemyManager::kSmallTag, car + c.offset, {}))
                << c.what;
        const json snap = chase.Snapshot();
        const json& carAt = snap["player"]["screen"];
        ASSERT_TRUE(carAt.is_array());
        EXPECT_NEAR(carAt[0].get<float>(), width / 2.0f, 1) << "the rig never turns: the car is on the centre line";
        ASSERT_EQ(snap["enemyList"].size(), std::size(cases));
        for (const Case& c : cases) {
            const std::string where = std::string(c.what) + " at " + std::to_string(width) + "x" + std::to_string(height);
            const json* found = nullptr;
            for (const json& e : snap["enemyList"])
                if (std::abs(e["pos"][0].get<float>() - (car.x + c.offset.x)) < 1e-3f &&
                    std::abs(e["pos"][2].get<float>() - (car.z + c.offset.z)) < 1e-3f)
                    found = &e;
            ASSERT_TRUE(found) << where;
            const json& at = (*found)["screen"];
            ASSERT_EQ(at.is_array(), c.shown) << where << ": " << at;
            if (!c.shown) continue;
            const float x = at[0].get<float>(), y = at[1].get<float>();
            EXPECT_TRUE(x >= 0 && x <= width && y >= 0 && y <= height) << where << ": " << at;
            // From the top-left: ahead is higher on the screen than the car, behind lower.
            if (c.offset.z > 0) {
                EXPECT_LT(y, carAt[1].get<float>()) << where;
            } else if (c.offset.z < 0) {
                EXPECT_GT(y, carAt[1].get<float>()) << where;
            } else {
                EXPECT_GT(x, carAt[0].get<float>() + 100) << where;
            }
        }
    }
}

}  // namespace
