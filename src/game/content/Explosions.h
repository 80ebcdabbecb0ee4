#pragma once
#include <string>

#include "engine/core/Template.h"

namespace game {

// An explosion that reads as one event: a short white flash, a fireball bursting upwards, dark
// debris and sparks thrown out and falling back, and smoke rising after it; every particle has
// died within 2 s. `size` scales it (1 suits a car). The copy's root carries no rotation, so it
// may be placed with any rotation's position alone; the template never removes its copies:
// whoever places one destroys it after 2 s.
engine::Template ExplosionTemplate(std::string name, float size);

}  // namespace game
