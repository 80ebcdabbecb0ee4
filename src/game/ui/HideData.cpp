/*
 * Switches off tagged cars in the scene, or hands the game over to GameMessager, whichever action
 * is called.
 */
#include "game/ui/HideData.h"

#include "engine/core/Scene.h"
#include "game/core/GameMessager.h"

namespace game {

void HideData::HideScene() {
    for (engine::GameObject* enemy : scene().FindAllWithTag("Enemy")) enemy->SetActive(false);
    if (engine::GameObject* car = scene().FindWithTag("PlayerCar")) car->SetActive(false);
}

void HideData::HideUI() {
    if (GameMessager* hub = GameMessager::Instance()) hub->GameToUI_GameOverEvent();
}

}  // namespace game
