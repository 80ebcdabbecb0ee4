#include "game/world/Coin.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/DataController.h"
#include "game/core/GameMessager.h"
#include "game/player/PlayerManager.h"
#include "game/progression/MissionManager.h"
#include "game/ui/AudioController.h"
#include "game/world/CoinManager.h"

namespace game {

using DC = DataController;
using engine::Vec3;

void Coin::OnEnable() {
    coinManager = CoinManager::Instance();
    PlayerManager* pm = PlayerManager::Instance();
    player = pm ? pm->GetPlayer() : nullptr;
}

void Coin::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("PlayerCar")) return;
    // Only a run pays: a coin left on the field must not feed the wallet while the menus'
    // car drives about on its own.
    if (DC::topPanel != DC::TopPanel::InGame) return;
    if (DC::gameMode == DC::GameMode::LoopDrive) {
        if (coinManager) coinManager->ChangeLoopModeCoinPos();
    } else {
        Vec3 p = transform().position();
        transform().SetPosition(Vec3(p.x, kTakenHeight, p.z));
    }
    if (GameMessager* hub = GameMessager::Instance()) hub->GameToUI_GetCoinEvent(1);
    if (MissionManager* missions = MissionManager::Instance())
        missions->UpdateMission(MissionManager::MissionType::GetOneCoin, 1);
    if (AudioController* audio = AudioController::Instance()) audio->PlayGetCoinSoundEffect();
}

void Coin::OnUpdate() {
    // The game-over panel and the way back to the mode's start panel take the coins off the field.
    if ((DC::topPanel == DC::TopPanel::GameOver || DC::topPanel == DC::TopPanel::SubModeStart) &&
        gameObject().activeSelf()) {
        gameObject().SetActive(false);
        return;
    }
    if (DC::topPanel != DC::TopPanel::InGame || !player || DC::gameMode != DC::GameMode::CarVsCops) return;
    Leapfrog(coinManager ? coinManager->gridLength : 7.0f);
}

void Coin::Leapfrog(float g) {
    engine::Transform& t = transform();
    const Vec3 car = player->transform().position();
    Vec3 p = t.position();
    const float dz = p.z - car.z;
    if (dz < -2 * g) p = Vec3(p.x, 0, p.z + 3 * g);
    else if (dz > 2 * g) p = Vec3(p.x, 0, p.z - 3 * g);
    const float dx = p.x - car.x;
    if (dx < -2 * g) p = Vec3(p.x + 3 * g, 0, p.z);
    else if (dx > 2 * g) p = Vec3(p.x - 3 * g, 0, p.z);
    t.SetPosition(p);
}

}  // namespace game
