#pragma once
#include "engine/core/Component.h"

namespace game {

// Turns the banner ad on when the button on its object is pressed.
class ShowBanner : public engine::Component {
public:
    void OnCreate() override;
    void D();
};

}  // namespace game
