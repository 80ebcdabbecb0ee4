#pragma once
#include "engine/core/Component.h"

namespace game {

// On the carousel's scroll content: half a second after the finger lifts, the content glides
// to the slot of the car on show, closing a tenth of the remaining distance each frame. A new
// touch stops the glide.
class ScrollFixed : public engine::Component {
public:
    static constexpr float showDelay = 0.5f;
    static constexpr float glideFraction = 0.1f;
    static constexpr int centreSlotX = 6000;  // content x of skin s: centreSlotX - carWidth * s
    static constexpr int carWidth = 400;

    bool R = false;
    float TargetPos = 0;

    void OnStart() override;
    void OnUpdate() override;
    void ShowR();
};

}  // namespace game
