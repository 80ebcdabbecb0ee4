#pragma once
#include <vector>

#include "engine/render/Material.h"

namespace game {

// The sky materials and the preset turns of the three named ones.
struct SkyContent {
    std::vector<engine::MaterialPtr> skyBoxes;
    std::vector<int> sunsetArray;
    std::vector<int> snowMountainArray;
    std::vector<int> coolFieldArray;
};
SkyContent BuildSkies();

}  // namespace game
