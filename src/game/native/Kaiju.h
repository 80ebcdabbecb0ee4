#pragma once
#include "engine/core/Component.h"

namespace game {

// Counts a started game (stored "kaiju"), for controls that the scene binds to it.
class Kaiju : public engine::Component {
public:
    void K();
};

}  // namespace game
