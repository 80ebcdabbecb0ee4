/*
 * Glides the scroll content to the slot of the shown car after a touch ends: ShowR sets the target
 * and R, and OnUpdate moves the content while R holds.
 */
#include "game/progression/ScrollFixed.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/player/SkinManager.h"

namespace game {

void ScrollFixed::OnStart() { R = false; }

void ScrollFixed::OnUpdate() {
    const engine::Input& in = scene().input;
    if (in.PointerDown()) R = false;
    if (in.PointerHeld()) R = false;
    if (in.PointerUp()) Invoke(&ScrollFixed::ShowR, showDelay);
    if (!R) return;
    engine::Transform& t = transform();
    engine::Vec3 p = t.localPosition();
    p.x += (TargetPos - p.x) * glideFraction;
    t.SetLocalPosition(p);
}

void ScrollFixed::ShowR() {
    const SkinManager* skins = SkinManager::Instance();
    const int shown = skins ? skins->currentDisplayingCarIndex : 1;
    // Car 3 gives 6000 - 400 * 3 = 4800.
    TargetPos = static_cast<float>(centreSlotX - carWidth * shown);
    R = true;
}

}  // namespace game
