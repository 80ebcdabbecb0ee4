/*
 * Looks up the main camera once at start, then turns the object towards it on each update, if
 * there is one.
 */
#include "game/ui/SimpleLookAtCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace game {

void SimpleLookAtCamera::OnStart() { lookAtCamera = engine::Camera::Main(scene()); }

void SimpleLookAtCamera::CamLook() {
    if (lookAtCamera) transform().LookAt(lookAtCamera->transform());
}

}  // namespace game
