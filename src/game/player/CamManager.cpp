/*
 * Looks up the player car once at start, then copies its position to the rig in the late update,
 * after PlayerMove has moved the car.
 */
#include "game/player/CamManager.h"

#include "game/player/PlayerManager.h"

namespace game {

void CamManager::InitCameraPos() {
    PlayerManager* pm = PlayerManager::Instance();
    player = pm ? pm->player : engine::Ref<PlayerCar>();
    if (player && dadCamera) dadCamera->transform().SetPosition(player->transform().position());
}

void CamManager::OnLateUpdate() {
    if (player && dadCamera) dadCamera->transform().SetPosition(player->transform().position());
}

}  // namespace game
