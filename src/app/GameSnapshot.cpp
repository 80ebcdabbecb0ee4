#include "app/GameSnapshot.h"

#include <nlohmann/json.hpp>

#include "app/SnapshotWriter.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"
#include "game/core/DataController.h"
#include "game/player/PlayerManager.h"
#include "game/ui/BasePanel.h"
#include "game/ui/LoadingPnl.h"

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
// Every display group (each panel has one) and every shown text; of several objects with one
// name, a panel reads as shown when any of them is, a text as the first one drawn.
void ScreenMembers(engine::Scene& scene, nlohmann::ordered_json& s) {
    const auto& ui = engine::ui::UiSystem::Ensure(scene);
    nlohmann::ordered_json panels = nlohmann::ordered_json::object();
    for (const auto& g : ui.DisplayGroups()) {
        // The screens only (panels and the loading cover), not the groups inside them.
        const std::string& name = g.object->name;
        bool screen = g.object->GetComponent<game::BasePanel>() || g.object->GetComponent<game::LoadingPnl>() ||
                      (name.size() > 3 && name.compare(name.size() - 3, 3, "Pnl") == 0);
        if (!screen) continue;
        auto& shown = panels[g.object->name];
        shown = (shown.is_boolean() && shown.get<bool>()) || g.shown;
    }
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    for (const auto& [name, text] : ui.VisibleTexts())
        if (!texts.contains(name)) texts[name] = text;
    s["panels"] = std::move(panels);
    s["texts"] = std::move(texts);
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
        ScreenMembers(scene, s);
    });
}

}  // namespace app
