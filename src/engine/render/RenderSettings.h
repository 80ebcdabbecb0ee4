#pragma once
#include "engine/core/MathTypes.h"
#include "engine/core/SceneSystem.h"
#include "engine/render/Material.h"

namespace engine {

// The scene-wide look: the current sky box and the ambient light. Game code swaps the sky by
// assigning `skybox` (a material of kind Sky).
class RenderSettings : public SceneSystem {
public:
    MaterialPtr skybox;
    Color ambientLight = Color(0.45f, 0.47f, 0.52f, 1);
    bool fog = false;
    Color fogColor = Color(0.7f, 0.75f, 0.8f, 1);
    float fogStartDistance = 60.0f;
    float fogEndDistance = 300.0f;
};

}  // namespace engine
