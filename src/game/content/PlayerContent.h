#pragma once

namespace engine {
class GameObject;
}

namespace game {

struct SceneContent;
class PlayerCar;
class PlayerManager;
class SteeringWheel;
class SkinManager;

// The player car, its skins and effects, its managers, the steering controls and the fever HUD.
struct PlayerRefs {
    engine::GameObject* car = nullptr;  // "PlayerCar"
    PlayerCar* playerCar = nullptr;
    PlayerManager* playerManager = nullptr;
    SkinManager* skinManager = nullptr;
    SteeringWheel* steeringWheel = nullptr;
};

void BuildPlayer(SceneContent& content);
// The steering wheel and joystick under `root`, the fever gauge and marker under `hudRoot`.
void BuildSteering(SceneContent& content, engine::GameObject* root);
void BuildPlayerHud(SceneContent& content, engine::GameObject* hudRoot, PlayerCar& car);

}  // namespace game
