/*
 * Fills a JSON object with the state of the running game, read from its managers, the stored
 * preferences and the interface. One registered provider writes the plain state and run values
 * itself, then passes the same object through the helpers for player, enemies, shop and screens,
 * and last to the screen geometry. The JSON type keeps insertion order, so the order of these
 * calls is the order of the members in the output. A missing manager gives default values instead
 * of an error, while the shop member is left out entirely unless its panel is shown.
 */
#include "app/GameSnapshot.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "app/ScreenGeometry.h"
#include "app/SnapshotWriter.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawnBounds.h"
#include "engine/ui/UiSystem.h"
#include "game/core/DataController.h"
#include "game/enemies/EnemyCar.h"
#include "game/enemies/EnemyManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/SkinManager.h"
#include "game/ui/BasePanel.h"
#include "game/ui/CarShopPnl.h"
#include "game/ui/LoadingPnl.h"
#include "game/ui/UIManager.h"
#include "game/world/CoinManager.h"
#include "game/world/PoolManager.h"

namespace app {

namespace {
// Where the game camera shows the middle of what the object draws (its position when it draws
// nothing), in window pixels from the top-left; null when that is outside the view.
nlohmann::ordered_json ScreenPlace(const engine::Camera* camera, const engine::Scene& scene, const engine::GameObject& o) {
    // A null pointer becomes JSON null, so the "screen" key stays present even without a camera.
    if (!camera) return nullptr;
    const std::optional<engine::Bounds> drawn = engine::DrawnBounds(o);
    const std::optional<engine::Vec2> at =
        camera->WindowPixel(drawn ? drawn->center() : o.transform().position(), scene.screen);
    if (!at) return nullptr;
    return {at->x, at->y};
}

nlohmann::ordered_json PlayerMembers(const engine::Scene& scene) {
    const game::PlayerManager* manager = game::PlayerManager::Instance();
    const game::PlayerCar* car = manager ? manager->GetPlayer() : nullptr;
    // Without a car the object is just {"active":false}. A car that exists but is inactive also
    // has active false, yet carries all the other members, so readers must not expect them
    // whenever "player" is present.
    if (!car) return {{"active", false}};
    const engine::Vec3 pos = car->gameObject().transform().position();
    return {
        {"active", car->gameObject().activeInHierarchy()},
        {"health", car->currentHealth},
        {"pos", {pos.x, pos.y, pos.z}},
        {"heading", car->gameObject().transform().eulerAngles().y},
        {"fever", car->FeverFillAmount()},
        {"inFever", car->IsInFeverState()},
        {"combo", car->currentCombo},
        {"protected", car->IsInHurtState()},
        {"screen", ScreenPlace(engine::Camera::Main(scene), scene, car->gameObject())},
    };
}

// A braced list of plain numbers becomes a JSON array, here [x, y, z].
nlohmann::ordered_json Position(const engine::Vec3& p) { return {p.x, p.y, p.z}; }

// The pooled enemies: active objects per kind, the spawner's own counts, and every active one.
void EnemyMembers(const engine::Scene& scene, nlohmann::ordered_json& s) {
    const game::PoolManager* pools = game::PoolManager::Instance();
    const game::EnemyManager* spawner = game::EnemyManager::Instance();
    auto active = [pools](const char* tag) { return pools ? pools->ActiveCount(tag) : 0; };
    // The first four counts come from the pools and the "existing" ones from the spawner's own
    // bookkeeping. They are kept apart, so a disagreement between the two stays visible.
    s["enemies"] = {
        {"small", active(game::EnemyManager::kSmallTag)},
        {"big", active(game::EnemyManager::kBigTag)},
        {"missile", active(game::EnemyManager::kMissileTag)},
        {"helicopter", active(game::EnemyManager::kHelicopterTag)},
        {"existingSmall", spawner ? spawner->existingSmallPoliceCarNum : 0},
        {"existingBig", spawner ? spawner->existingBigPoliceCarNum : 0},
        {"existingMissile", spawner ? spawner->existingMissileNum : 0},
    };
    // Made an array explicitly: a default JSON value is null, and a frame without enemies should
    // give [] instead.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // The labels repeat the keys of "enemies" above, so an entry's kind can be matched to its
    // count; change both together. The list comes out grouped by kind in this order.
    const std::pair<const char*, const char*> kinds[] = {{game::EnemyManager::kSmallTag, "small"},
                                                         {game::EnemyManager::kBigTag, "big"},
                                                         {game::EnemyManager::kMissileTag, "missile"},
                                                         {game::EnemyManager::kHelicopterTag, "helicopter"}};
    nlohmann::ordered_json coins = nlohmann::ordered_json::array();
    const engine::Camera* camera = engine::Camera::Main(scene);
    if (pools) {
        for (const auto& [tag, kind] : kinds)
            pools->ForEachActive(tag, [&, kind = kind](const engine::GameObject& o) {
                // A pooled object without this component is still listed, with health 0, so that
                // value alone does not mean a destroyed car.
                const auto* car = o.GetComponent<game::EnemyCar>();
                list.push_back({{"kind", kind},
                                {"pos", Position(o.transform().position())},
                                {"heading", o.transform().eulerAngles().y},
                                {"health", car ? car->currentHealth : 0},
                                {"screen", ScreenPlace(camera, scene, o)}});
            });
        // Coins are given as bare positions, with no screen place or other members.
        pools->ForEachActive(game::CoinManager::kCoinTag,
                             [&coins](const engine::GameObject& o) { coins.push_back(Position(o.transform().position())); });
    }
    s["enemyList"] = std::move(list);
    s["coinList"] = std::move(coins);
}
// Every display group (each panel has one) and every shown text; of several objects with one
// name, a panel reads as shown when any of them is, a text as the first one drawn.
void ScreenMembers(engine::Scene& scene, nlohmann::ordered_json& s) {
    const auto& ui = engine::ui::UiSystem::Ensure(scene);
    nlohmann::ordered_json panels = nlohmann::ordered_json::object();
    for (const auto& g : ui.DisplayGroups()) {
        // The screens only (panels and the loading cover), not the groups inside them.
        const std::string& name = g.object->name;
        // The length test must come before the subtraction: for a name of two characters, size() -
        // 3 would wrap to a huge position and compare would throw. "CarShopPnl" has 10 characters,
        // so its last three are compared from index 7; a name that is just "Pnl" does not pass by
        // name.
        bool screen = g.object->GetComponent<game::BasePanel>() || g.object->GetComponent<game::LoadingPnl>() ||
                      (name.size() > 3 && name.compare(name.size() - 3, 3, "Pnl") == 0);
        if (!screen) continue;
        // The first use of a name creates a null entry, which the boolean test reads as not shown
        // yet. Two groups of one name with shown true and then false go from null to true and stay
        // true.
        auto& shown = panels[g.object->name];
        shown = (shown.is_boolean() && shown.get<bool>()) || g.shown;
    }
    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    // The first text under a name is kept and later ones are skipped, so the order of VisibleTexts
    // decides which one is reported.
    for (const auto& [name, text] : ui.VisibleTexts())
        if (!texts.contains(name)) texts[name] = text;
    s["panels"] = std::move(panels);
    s["texts"] = std::move(texts);
}

// The car on show and the skin in use, while the shop panel is shown.
void ShopMembers(engine::Scene& scene, nlohmann::ordered_json& s) {
    const game::UIManager* ui = game::UIManager::Instance();
    const game::CarShopPnl* shop = ui ? ui->carShopPanel.get() : nullptr;
    // No "shop" key is written in this case, so its absence means the shop is not on show.
    if (!shop || !engine::ui::IsShown(shop->gameObject())) return;
    const game::SkinManager* skins = game::SkinManager::Instance();
    // The fallbacks differ: centredSkin is 0 without a skin manager, while usingSkin is 1 when no
    // choice has been stored. The ui pointer needs no check here, because a non-null shop could
    // only come from it.
    s["shop"] = {
        {"centredSkin", skins ? skins->currentDisplayingCarIndex : 0},
        {"usingSkin", scene.prefs().GetInt("UsingSkinIndex", 1)},
        {"videoBtnShaking", ui->videoBtnTw.Running()},
    };
}
}  // namespace

void AddGameSnapshot(SnapshotWriter& writer, engine::Scene& scene) {
    // The scene is captured by reference and must outlive every call of the provider. The geometry
    // is created once at registration and held by a shared pointer, so copies of the lambda use
    // the same object, and the lambda can call it without being mutable.
    writer.AddProvider([&scene, geometry = std::make_shared<ScreenGeometry>()](nlohmann::ordered_json& s) {
        using game::DataController;
        // These five values are static members, so they are read even when no DataController
        // instance exists.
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
        // The balance comes from the stored preferences, not from the manager, and reads 0 when
        // none has been stored.
        s["coins"] = scene.prefs().GetInt("CoinsNum", 0);
        s["player"] = PlayerMembers(scene);
        EnemyMembers(scene, s);
        s["timeScale"] = scene.time.timeScale;
        ShopMembers(scene, s);
        ScreenMembers(scene, s);
        geometry->Add(scene, s);
    });
}

}  // namespace app
