/*
 * Reads the trail material's offset once, then advances it by elapsed time and writes it back each
 * frame, so the scroll speed does not depend on the frame rate.
 */
#include "game/world/TireUv.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void TireUv::OnCreate() {
    trail = GetComponent<engine::TrailRenderer>();
    if (trail && trail->material) OFF = trail->material->GetTextureOffset(engine::Material::kMainTex);
}

void TireUv::OnUpdate() {
    OFF.x += speed * time().deltaTime;
    if (trail && trail->material) trail->material->SetTextureOffset(engine::Material::kMainTex, OFF);
}

}  // namespace game
