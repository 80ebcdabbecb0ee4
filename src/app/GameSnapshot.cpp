#include "app/GameSnapshot.h"

#include <nlohmann/json.hpp>

#include "app/SnapshotWriter.h"
#include "engine/core/Scene.h"
#include "game/core/DataController.h"

namespace app {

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
    });
}

}  // namespace app
