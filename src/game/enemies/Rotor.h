#pragma once
#include "engine/core/Component.h"

namespace game {

// Spins its object about its own up axis (a rotor, a coin).
class Rotor : public engine::Component {
public:
    float rotSpeed = 0;  // degrees per second
    void OnUpdate() override;
};

}  // namespace game
