#include "game/player/PlayerManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/DataController.h"
#include "game/core/UIMessager.h"
#include "game/player/SkinManager.h"

namespace game {

using DC = DataController;

void PlayerManager::OnEnable() { UIMessager::SucceedRevivingEvent.Subscribe(this, &PlayerManager::RevivePlayer); }
void PlayerManager::OnDisable() { UIMessager::SucceedRevivingEvent.Unsubscribe(this, &PlayerManager::RevivePlayer); }

void PlayerManager::GeneratePlayer() {
    if (!player) return;
    bool chase = DC::gameMode == DC::GameMode::CarVsCops;
    engine::Vec3 start = chase ? playerChaseInitPos : playerLoopInitPos;
    engine::GameObject& car = player->gameObject();
    // The second box is only used against the chasing police cars.
    std::vector<engine::BoxCollider*> boxes = car.GetComponents<engine::BoxCollider>();
    if (boxes.size() >= 2) boxes[1]->SetEnabled(chase);
    player->HideTrail();
    // A fresh car is not bouncing off a wall; a flag left over from LoopDrive would otherwise
    // block the steering for good once the walls are hidden.
    if (DC* data = DC::Instance()) data->isLoopModeCollidingWall = false;
    // Off and on again: the car's own enable hooks reset it.
    car.SetActive(false);
    car.SetActive(true);
    car.transform().SetPositionAndRotation(start, engine::math::Identity());
    player->ShowTrail();
    ApplySkin(prefs().GetInt("UsingSkinIndex", 1));
}

void PlayerManager::ApplySkin(int skinIndex) {
    SkinManager* skins = SkinManager::Instance();
    if (!player || !skins) return;
    if (!skins->IsValidSkin(skinIndex)) {
        // A stored number outside the catalogue must not index past it.
        engine::Log::Warning("No skin " + std::to_string(skinIndex) + ", using skin 1");
        skinIndex = 1;
        if (!skins->IsValidSkin(skinIndex)) return;
    }
    auto* renderer = player->GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    if (engine::MeshPtr mesh = skins->MeshOfSkin(skinIndex)) renderer->mesh = mesh;
    if (engine::Material* mat = renderer->material()) mat->mainTexture = skins->TextureOfSkin(skinIndex);
}

void PlayerManager::RevivePlayer() {
    if (!player) return;
    player->gameObject().SetActive(true);
    player->ResetPlayer();
    player->SetInProtectionMode();
}

void PlayerManager::GeneratePlayerExplosion() {
    if (!player || !playerExplosionPrefab) return;
    engine::GameObject* fx = scene().Instantiate(playerExplosionPrefab, player->transform().position(),
                                                 engine::math::Identity());
    scene().Destroy(fx, explosionLifetime);
}

}  // namespace game
