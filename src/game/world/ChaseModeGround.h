#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// The CarVsCops ground plane: it rides with the camera rig, and its texture scrolls against the
// rig's movement so the ground looks fixed in the world and never ends.
class ChaseModeGround : public engine::Component {
public:
    engine::Ref<engine::GameObject> plane;  // carries the MeshRenderer
    float uvSpeed = 0;                      // texture units per world unit

    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::GameObject> cameraRig;
};

}  // namespace game
