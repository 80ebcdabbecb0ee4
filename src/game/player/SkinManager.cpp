/*
 * Looks up the mesh, texture and price for a skin number counted from 1. PlayerManager's ApplySkin
 * checks the number with IsValidSkin before it takes the mesh and texture.
 */
#include "game/player/SkinManager.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void SkinManager::OnCreate() {
    SingletonBehaviour<SkinManager>::OnCreate();
    prefs().SetInt("CarLock1", 1);
}

int SkinManager::PriceOfSkin(int skin) {
    static constexpr int kBandPrices[] = {200, 250, 300, 350, 400, 500};
    constexpr int kSkinsPerBand = 5;
    // Integer division picks the band: skin 5 gives 0 (200), skin 6 gives 1 (250), and skin 40
    // gives 7, clamped to 5 (500).
    const int band = std::clamp((skin - 1) / kSkinsPerBand, 0, static_cast<int>(std::size(kBandPrices)) - 1);
    return kBandPrices[band];
}

bool SkinManager::IsValidSkin(int skin) const {
    // The textures set the upper limit, and the check for models keeps MeshOfSkin from taking a
    // remainder by zero.
    return skin >= 1 && skin <= static_cast<int>(carTextures.size()) && !carMeshObjs.empty();
}

engine::MeshPtr SkinManager::MeshOfSkin(int skin) const {
    if (!IsValidSkin(skin)) return nullptr;
    const auto& obj = carMeshObjs[static_cast<std::size_t>(skin - 1) % carMeshObjs.size()];
    if (!obj) return nullptr;
    auto* renderer = obj->GetComponent<engine::MeshRenderer>();
    return renderer ? renderer->mesh : nullptr;
}

engine::PicturePtr SkinManager::TextureOfSkin(int skin) const {
    if (!IsValidSkin(skin)) return nullptr;
    return carTextures[static_cast<std::size_t>(skin - 1)];
}

}  // namespace game
