#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// Flashes the first two lamps of a police siren in turn, four times a second; further lamps
// stay dark.
class Siren : public engine::Component {
public:
    static constexpr float kFlashInterval = 0.25f;

    std::vector<engine::Ref<engine::GameObject>> lights;
    int i = 0;

    void AnimateSiren();
    void OnStart() override;
};

}  // namespace game
