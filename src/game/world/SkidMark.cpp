/*
 * Casts a short ray down from the wheel in each playing frame and compares the result with whether
 * a mark is attached, so it acts only on landing and on lift-off.
 */
#include "game/world/SkidMark.h"

#include "engine/core/MathHelpers.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/DataController.h"

namespace game {

void SkidMark::OnCreate() {
    // No ground test here: if the wheel is in the air, the first playing update lets this mark go.
    if (!skidMark) AttachNewMark();
}

void SkidMark::OnUpdate() {
    if (DataController::gameState != DataController::GameState::Playing) return;
    engine::PhysicsWorld* world = scene().GetSystem<engine::PhysicsWorld>();
    if (!world) return;
    bool onGround = world->Raycast(transform().position(), -transform().up(), groundRayLength);
    if (onGround && !skidMark) {
        AttachNewMark();
    } else if (!onGround && skidMark) {
        // Without the detach, the old mark would go on riding with the wheel.
        skidMark->SetParent(nullptr, true);
        skidMark = nullptr;
    }
}

void SkidMark::AttachNewMark() {
    if (!skidMarkPrefab) return;
    engine::GameObject* mark = scene().Instantiate(skidMarkPrefab, transform().position(), transform().rotation());
    mark->SetParent(&gameObject(), true);
    mark->transform().SetLocalPosition(engine::Vec3(0, 0, 0));
    mark->transform().SetLocalRotation(engine::math::Identity());
    skidMark = mark;
}

}  // namespace game
