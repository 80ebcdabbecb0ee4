/*
 * Splits the chase in two: OnUpdate moves the transform forward, while OnFixedUpdate only steers
 * through the body's angular velocity. Both rely on the references OnStart looked up once.
 */
#include "game/enemies/Helicopter.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathHelpers.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/DataController.h"
#include "game/core/UIMessager.h"
#include "game/player/PlayerCar.h"
#include "game/player/PlayerManager.h"

namespace game {

using DC = DataController;
using engine::Vec3;

void Helicopter::OnEnable() { UIMessager::EscClickEvent.Subscribe(this, &Helicopter::OnBackBtnClick); }
void Helicopter::OnDisable() { UIMessager::EscClickEvent.Unsubscribe(this, &Helicopter::OnBackBtnClick); }

void Helicopter::OnBackBtnClick() { gameObject().SetActive(false); }

void Helicopter::OnStart() {
    rb = GetComponent<engine::Rigidbody>();
    PlayerManager* pm = PlayerManager::Instance();
    player = pm ? pm->GetPlayer() : nullptr;
}

void Helicopter::OnUpdate() {
    if (DC::topPanel == DC::TopPanel::GameOver && gameObject().activeSelf()) {
        gameObject().SetActive(false);
        return;
    }
    engine::Transform& t = transform();
    t.SetPosition(t.position() + t.forward() * moveSpeed * time().deltaTime);
    if (player) player->ContributeToNearbyEnemyNum(t.position());
}

void Helicopter::OnFixedUpdate() {
    if (!player || !rb) return;
    const Vec3 d = engine::math::Normalized(player->transform().position() - transform().position());
    // The y part of the cross product gives the side to turn to: facing +z with the player at +x,
    // c is -1 and the yaw is +rotateSpeed. It is zero when the player is straight ahead or
    // straight behind.
    const float c = engine::math::Cross(d, transform().forward()).y;
    // Forward motion comes from OnUpdate alone, so leftover physics velocity is cleared.
    rb->velocity = Vec3(0, 0, 0);
    rb->angularVelocity = Vec3(0, -c * rotateSpeed, 0);
}

}  // namespace game
