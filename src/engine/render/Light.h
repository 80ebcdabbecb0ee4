#pragma once
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

// A directional light shining along its object's +z. The renderer uses the first active one.
class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1.0f;
};

}  // namespace engine
