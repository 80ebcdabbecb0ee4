#pragma once
#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace game {

// A car that scores by itself while a run is playing, one point every tenth of a second; at
// each start-game signal it is let loose and given a fresh model if it lost its own.
class FingerCar : public engine::Component {
public:
    engine::Template currentCarInstance;
    float timeSinceLastScore = 0;
    static constexpr float scoreRate = 0.1f;

    void ResetFingerCar();

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
};

}  // namespace game
