#pragma once
#include "engine/core/Component.h"

namespace game {

// Removes a temporary object (an explosion, a mark) a fixed time after it first appears.
class DelayDestroyMyself : public engine::Component {
public:
    float delayDuration = 2.0f;
    void OnCreate() override;
};

}  // namespace game
