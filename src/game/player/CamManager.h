#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/SingletonBehaviour.h"

namespace game {

class PlayerCar;

// Keeps the camera rig on the player car: after every frame's updates the rig takes the car's
// position exactly. The rig never turns, so the view keeps its direction.
class CamManager : public engine::SingletonBehaviour<CamManager> {
public:
    engine::Ref<engine::GameObject> dadCamera;

    void OnStart() override { InitCameraPos(); }
    void OnLateUpdate() override;
    void InitCameraPos();
    engine::GameObject* GetDadCamera() const { return dadCamera.get(); }

private:
    engine::Ref<PlayerCar> player;
};

}  // namespace game
