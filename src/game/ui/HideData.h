#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// Holds the HUD's health and score objects, and two scene-bound actions: clear the scene of
// cars, or end the run as a game over.
class HideData : public engine::Component {
public:
    engine::Ref<engine::GameObject> Health;
    engine::Ref<engine::GameObject> Score;

    void HideScene();
    void HideUI();
};

}  // namespace game
