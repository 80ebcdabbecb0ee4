/*
 * Switches the field's objects to match the current game mode. Each reference is checked before
 * use, so a scene may lack some of them.
 */
#include "game/world/SceneManager.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/DataController.h"

namespace game {

void SceneManager::Reset() {
    bool loop = DataController::gameMode == DataController::GameMode::LoopDrive;
    if (driveModeGround) driveModeGround->SetActive(loop);
    if (chaseModeTiles) chaseModeTiles->SetActive(!loop);
    // Only the renderer is switched; the object itself stays active.
    if (chaseModeBackdrop)
        if (auto* r = chaseModeBackdrop->GetComponent<engine::MeshRenderer>()) r->SetEnabled(loop);
    if (loop) RotateObstacleCenterRandomly();
}

void SceneManager::RotateObstacleCenterRandomly() {
    if (!obstacleCenter) return;
    int degrees = random().Range(0, 360);
    // Turns about the ring's own y axis, on top of the angle left by earlier resets.
    obstacleCenter->transform().Rotate(engine::Vec3(0, 1, 0), static_cast<float>(degrees), engine::Space::Self);
}

}  // namespace game
