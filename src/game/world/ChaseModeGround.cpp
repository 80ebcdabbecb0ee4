/*
 * Turns the camera rig's world position into a texture offset each frame. The rig is looked up
 * once, at start; without one, updates do nothing.
 */
#include "game/world/ChaseModeGround.h"

#include "engine/render/MeshRenderer.h"
#include "game/player/CamManager.h"

namespace game {

namespace {
engine::Material* MaterialOf(engine::GameObject* plane) {
    if (!plane) return nullptr;
    auto* renderer = plane->GetComponent<engine::MeshRenderer>();
    return renderer ? renderer->material() : nullptr;
}
}  // namespace

void ChaseModeGround::OnStart() {
    if (CamManager* cam = CamManager::Instance()) cameraRig = cam->dadCamera;
    if (engine::Material* m = MaterialOf(plane)) m->SetTextureOffset(engine::Material::kMainTex, engine::Vec2(0, 0));
}

void ChaseModeGround::OnUpdate() {
    if (!cameraRig) return;
    engine::Vec3 c = cameraRig->transform().position();
    // The offset comes from the absolute position, so no error builds up: at uvSpeed 0.1, a rig at
    // x 20, z 5 gives (-2, -0.5).
    if (engine::Material* m = MaterialOf(plane))
        m->SetTextureOffset(engine::Material::kMainTex, engine::Vec2(-c.x, -c.z) * uvSpeed);
}

}  // namespace game
