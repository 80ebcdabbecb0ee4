#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// On screens taller than 16:9 the two mode pictures move up, once, at the first frame.
class FixedUI : public engine::Component {
public:
    static constexpr double tallAspect = 1.78;
    static constexpr float raise = 70;

    engine::Ref<engine::GameObject> Mode1_Img;
    engine::Ref<engine::GameObject> Mode2_Img;

    void OnStart() override;
};

}  // namespace game
