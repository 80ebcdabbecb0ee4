#pragma once

namespace engine {
class GameObject;
}

namespace game {

struct SceneContent;
class SceneManager;

// The playing field: camera rig and camera, lights, sky boxes, the CarVsCops ground and the
// LoopDrive track.
struct WorldRefs {
    engine::GameObject* cameraRig = nullptr;       // "dadCamera"
    engine::GameObject* mainCamera = nullptr;      // "Main Camera", under the rig
    engine::GameObject* chaseGround = nullptr;     // the scrolling plane, under the rig
    engine::GameObject* driveModeGround = nullptr; // "driveModeGround": the LoopDrive track
    engine::GameObject* loopCenter = nullptr;
    engine::GameObject* obstacleCenter = nullptr;
    engine::GameObject* innerWall = nullptr;
    engine::GameObject* outerWall = nullptr;
    SceneManager* sceneManager = nullptr;
};

void BuildWorld(SceneContent& content);

}  // namespace game
