#pragma once
#include <string>

#include "engine/core/Template.h"

namespace game {

// One pool of recurring objects: `size` copies of `prefab`, handed out under `tag`.
struct Pool {
    std::string tag;
    engine::Template prefab;
    int size = 0;
};

}  // namespace game
