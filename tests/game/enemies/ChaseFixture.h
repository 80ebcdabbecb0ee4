#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathHelpers.h"
#include "game/content/GameScene.h"
#include "game/core/DataController.h"
#include "game/enemies/EnemyCar.h"
#include "game/enemies/EnemyManager.h"
#include "game/player/PlayerCar.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/ui/UIManager.h"
#include "game/world/CoinManager.h"
#include "game/world/PoolManager.h"

// The whole game scene on the headless fixture, past its first screens, with runs started the
// way the start button starts them. The spawner can be switched off so that a test places every
// enemy itself.
struct ChaseFixture : GameFixture {
    using DC = game::DataController;

    ChaseFixture() {
        prefs.SetString("LastLogIn", "19700101");  // no daily bonus: the main menu comes first
        game::BuildGameScene(scene);
        Frames(3);
    }

    game::PoolManager& pools() { return *game::PoolManager::Instance(); }
    game::EnemyManager& enemies() { return *game::EnemyManager::Instance(); }
    game::CoinManager& coins() { return *game::CoinManager::Instance(); }
    game::UIManager& ui() { return *game::UIManager::Instance(); }
    game::PlayerCar& car() { return *game::PlayerManager::Instance()->GetPlayer(); }
    engine::Transform& carTransform() { return car().transform(); }

    // The mode chosen on the main menu, then the start button of its start panel.
    void StartRun(DC::GameMode mode) {
        ui().OnGoToSubModeBtnClick(mode == DC::GameMode::CarVsCops ? "CarVsCops" : "LoopDrive");
        Frame();
        ui().OnStartGameBtnClick();
    }
    // A run with no spawning and a car that stands still, for tests that place enemies by hand.
    void StartQuietRun(DC::GameMode mode) {
        StartRun(mode);
        enemies().SetEnabled(false);
        car().GetComponent<game::PlayerMove>()->chaseModeSpeed = 0;
        car().GetComponent<game::PlayerMove>()->loopModeSpeed = 0;
    }

    // The copies of a pool that are in play.
    std::vector<engine::GameObject*> Active(const std::string& tag) {
        std::vector<engine::GameObject*> out;
        if (const auto* q = pools().QueueOf(tag))
            for (const auto& o : *q)
                if (o && o->activeSelf()) out.push_back(o.get());
        return out;
    }
    // An enemy taken from its pool and put at `pos`, facing +z, standing still unless told.
    game::EnemyCar* Spawn(const std::string& tag, engine::Vec3 pos, bool still = true) {
        engine::GameObject* o = pools().SpawnFromPool(tag, pos, engine::math::Identity());
        if (!o) return nullptr;
        auto* e = o->GetComponent<game::EnemyCar>();
        if (e && still) {
            e->moveSpeed = 0;
            e->rotateSpeed = 0;
        }
        return e;
    }
    void Seconds(float s, float dt = 1.0f / 60) { Frames(static_cast<int>(s / dt + 0.5f), dt); }
};
