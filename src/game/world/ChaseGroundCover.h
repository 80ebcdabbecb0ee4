#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
}

namespace game {

// On the parent of the CarVsCops tiles: tells the main camera, each frame after the tiles have
// leapfrogged, which square of the ground the tiles paint, so that a frame whose view falls
// wholly on them leaves out its colour clear. With a tile missing or off the ground it tells
// nothing, and the camera clears as usual.
class ChaseGroundCover : public engine::Component {
public:
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Camera> camera_;
};

}  // namespace game
