#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace game {

// Keeps its object facing the main camera.
class SimpleLookAtCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> lookAtCamera;

    void OnStart() override;
    void OnUpdate() override { CamLook(); }
    void CamLook();
};

}  // namespace game
