#pragma once
#include <vector>

#include "engine/render/Mesh.h"

namespace game {

// The ten car models of the skin catalogue, each combined from boxes and cylinders, about
// kCarWidth wide and kCarLength long, resting on y = 0 and facing +z.
inline constexpr float kCarWidth = 0.6f;
inline constexpr float kCarLength = 1.2f;
std::vector<engine::MeshPtr> BuildCarModels();

}  // namespace game
