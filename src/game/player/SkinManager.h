#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Picture.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/render/Mesh.h"

namespace game {

// The skin catalogue: skins 1 to 30 made of ten car models and thirty textures. Skin s uses
// model (s - 1) mod 10 and texture s - 1, so the models repeat every ten skins.
class SkinManager : public engine::SingletonBehaviour<SkinManager> {
public:
    std::vector<engine::Ref<engine::GameObject>> carMeshObjs;  // each carries a MeshRenderer with the model
    std::vector<engine::PicturePtr> carTextures;

    static constexpr int skinCount = 30;

    int currentDisplayingCarIndex = 1;  // the skin centred in the shop

    // Coins for skin s: 200 for skins 1-5, then 250, 300, 350, 400 and 500 by fives (skins
    // outside 1..30 take the nearest band).
    static int PriceOfSkin(int skin);
    int GetCurrentShowingCarPrice() const { return PriceOfSkin(currentDisplayingCarIndex); }

    // Null for a skin number outside the catalogue.
    engine::MeshPtr MeshOfSkin(int skin) const;
    engine::PicturePtr TextureOfSkin(int skin) const;
    bool IsValidSkin(int skin) const;

    // Skin 1 is always owned.
    void OnCreate() override;
};

}  // namespace game
