#include "game/player/PlayerCar.h"

namespace game {

void PlayerCar::GetHurt() {}
void PlayerCar::ResetPlayer() {}
void PlayerCar::SetInProtectionMode() {}
bool PlayerCar::IsInFeverState() const { return false; }
void PlayerCar::ContributeToNearbyEnemyNum(engine::Vec3) {}
void PlayerCar::ShowTrail() {}
void PlayerCar::HideTrail() {}

}  // namespace game
