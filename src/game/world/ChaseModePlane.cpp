/*
 * Keeps one ground tile near the camera rig by shifting it in whole steps, with x and z handled
 * apart.
 */
#include "game/world/ChaseModePlane.h"

#include "game/player/CamManager.h"

namespace game {

void ChaseModePlane::OnStart() {
    planeLength = transform().localScale().x * 10.0f;
    if (CamManager* cam = CamManager::Instance())
        if (cam->dadCamera) cameraRig = cam->dadCamera;
}

void ChaseModePlane::OnUpdate() {
    if (!cameraRig) return;
    const float L = planeLength;
    engine::Vec3 c = cameraRig->transform().position();
    engine::Vec3 p = transform().position();
    // With L 10 and the rig at z 0, a tile at z -21 jumps to z 9, while one at exactly -20 stays.
    if (p.z - c.z < -2 * L) p.z += 3 * L;
    else if (p.z - c.z > 2 * L) p.z -= 3 * L;
    if (p.x - c.x < -2 * L) p.x += 3 * L;
    else if (p.x - c.x > 2 * L) p.x -= 3 * L;
    transform().SetPosition(p);
}

}  // namespace game
