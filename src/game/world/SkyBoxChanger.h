#pragma once
#include "engine/core/Component.h"

namespace game {

// Who changes the sky: a new sky at the game's first frame and at the start of every run.
class SkyBoxChanger : public engine::Component {
public:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRunStarting();
};

}  // namespace game
