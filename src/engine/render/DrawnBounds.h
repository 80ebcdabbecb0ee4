#pragma once
#include <optional>

#include "engine/render/Mesh.h"

namespace engine {

class GameObject;

// The world box around what an object and its active children draw with meshes, leaving out
// flat pieces (shadows and decals on the ground, blurred discs): they lie around a body, not in
// it. Empty when nothing of substance is drawn.
std::optional<Bounds> DrawnBounds(const GameObject& root);

}  // namespace engine
