#pragma once
#include <vector>

#include "engine/core/SingletonBehaviour.h"
#include "engine/render/Material.h"

namespace game {

// Picks the scene's sky box: every sky is used once per cycle before any repeats, and the three
// named skies are turned to one of their preset angles.
class SkyBoxManager : public engine::SingletonBehaviour<SkyBoxManager> {
public:
    std::vector<engine::MaterialPtr> skyBoxes;
    std::vector<int> sunsetArray;
    std::vector<int> snowMountainArray;
    std::vector<int> coolFieldArray;
    std::vector<int> availableMat;  // indices into skyBoxes not yet used in this cycle

    int GetNewSkyBoxMatIndex();
    void ChangeSkyBox();

    void OnCreate() override;
};

}  // namespace game
