#include "app/GameSnapshot.h"

#include <nlohmann/json.hpp>

#include "app/SnapshotWriter.h"
#include "engine/core/Scene.h"
#include "game/core/DataController.h"
#include "game/player/PlayerManager.h"

namespace app {

namespace {
nlohmann::ordered_json PlayerMembers() {
    const game::PlayerManager* manager = game::PlayerManager::Instance();
    const game::PlayerCar* car = manager ? manager->GetPlayer() : nullptr;
    if (!car) return {{"active", false}};
    const engine::Vec3 pos = car->gameObject().transform().position();
    return {
        {"active", car->gameObject().activeInHierarchy()},
        {"health", car->currentHealth},
        {"pos", {pos.x, pos.y, pos.z}},
        {"heading", car->gameObject().transform().eulerAngles().y},
        {"inFever", car->IsInFeverState()},
        {"combo", car->currentCombo},
    };
}
}  // namespace

void AddGameSnapshot(SnapshotWriter& writer, engine::Scene& scene) {
    writer.AddProvider([&scene](nlohmann::ordered_json& s) {
        using game::DataController;
        s["topPanel"] = game::ToString(DataController::topPanel);
        s["gameState"] = game::ToString(DataController::gameState);
        s["gameMode"] = game::ToString(DataController::gameMode);
        s["operateMode"] = game::ToString(DataController::operateMode);
        s["isGameOverButPnlNotShowing"] = DataController::isGameOverButPnlNotShowing.get();
        // Without the manager the run's members read as a run that has not begun.
        const DataController* data = DataController::Instance();
        s["score"] = data ? data->GamePnlScore() : 0;
        s["inGameTime"] = data ? data->GetInGameTime() : 0.0f;
        s["restReviveTimes"] = data ? data->restReviveTimes : 0;
        s["coins"] = scene.prefs().GetInt("CoinsNum", 0);
        s["player"] = PlayerMembers();
        // Pooled objects count while they are active.
        s["enemies"] = {
            {"small", scene.FindAllWithTag("SmallPoliceCar").size()},
            {"big", scene.FindAllWithTag("BigPoliceCar").size()},
            {"missile", scene.FindAllWithTag("Missile").size()},
            {"helicopter", scene.FindAllWithTag("Helicopter").size()},
        };
    });
}

}  // namespace app
