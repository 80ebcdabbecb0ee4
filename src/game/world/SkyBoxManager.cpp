/*
 * Draws a sky index from a list of unused ones, then sets that material on the scene and, for some
 * skies, a rotation on the material itself.
 */
#include "game/world/SkyBoxManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSettings.h"

namespace game {

void SkyBoxManager::OnCreate() {
    SingletonBehaviour<SkyBoxManager>::OnCreate();
    availableMat.clear();
}

int SkyBoxManager::GetNewSkyBoxMatIndex() {
    // With three skies, three draws empty the list and the fourth refills it, so the last sky of
    // one cycle may come first in the next.
    if (availableMat.empty())
        for (int i = 0; i < static_cast<int>(skyBoxes.size()); ++i) availableMat.push_back(i);
    if (availableMat.empty()) return -1;
    int r = random().Range(0, 1000);
    // The remainder keeps the draw inside what is left: r 500 with three entries gives position 2.
    int v = availableMat[static_cast<std::size_t>(r) % availableMat.size()];
    availableMat.erase(std::find(availableMat.begin(), availableMat.end(), v));
    return v;
}

void SkyBoxManager::ChangeSkyBox() {
    auto* settings = scene().GetSystem<engine::RenderSettings>();
    int v = GetNewSkyBoxMatIndex();
    if (!settings || v < 0) return;
    const engine::MaterialPtr& sky = skyBoxes[static_cast<std::size_t>(v)];
    settings->skybox = sky;
    if (!sky) return;
    const std::vector<int>* angles = nullptr;
    if (sky->name == "sunset") angles = &sunsetArray;
    else if (sky->name == "snowMountain") angles = &snowMountainArray;
    else if (sky->name == "coolField") angles = &coolFieldArray;
    if (!angles || angles->empty()) return;
    int i = random().Range(0, static_cast<int>(angles->size()));
    sky->SetInt(engine::Material::kRotation, (*angles)[static_cast<std::size_t>(i)]);
}

}  // namespace game
