#pragma once
#include "engine/core/Component.h"
#include "engine/render/RenderComponent.h"
#include "engine/core/MathTypes.h"

namespace engine {

// A directional light shining along its object's +z. The renderer uses the first active one.
class Light : public RenderComponent<Light> {
public:
    Color color = Color::White();
    float intensity = 1.0f;
};

}  // namespace engine
