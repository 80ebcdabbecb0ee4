#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/SingletonBehaviour.h"

namespace game {

// Lays out the playing field of the chosen mode: the loop track only in LoopDrive, with its
// obstacle ring turned to a new random angle at each reset, and the CarVsCops tiles (whose
// roads would run under the track and lead nowhere) only outside it. The ground plane under
// the tiles is drawn only in LoopDrive: the tiles cover every CarVsCops view of it, and a hidden
// full-screen surface is drawn for nothing.
class SceneManager : public engine::SingletonBehaviour<SceneManager> {
public:
    engine::Ref<engine::GameObject> driveModeGround;
    engine::Ref<engine::GameObject> loopCenter;
    engine::Ref<engine::GameObject> obstacleCenter;
    engine::Ref<engine::GameObject> chaseModeTiles;     // optional
    engine::Ref<engine::GameObject> chaseModeBackdrop;  // optional: its mesh renderer is switched

    void Reset();
    void RotateObstacleCenterRandomly();
    engine::Transform* GetLoopCenterTransform() const { return loopCenter ? &loopCenter->transform() : nullptr; }
};

}  // namespace game
