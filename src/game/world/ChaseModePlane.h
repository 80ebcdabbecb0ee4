#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

// One tile of the CarVsCops ground. Tiles leapfrog by three tile lengths whenever they fall more
// than two lengths behind or ahead of the camera rig, so a 3 x 3 ring never runs out.
class ChaseModePlane : public engine::Component {
public:
    float planeLength = 0;

    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::GameObject> cameraRig;
};

}  // namespace game
