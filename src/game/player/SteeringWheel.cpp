#include "game/player/SteeringWheel.h"

namespace game {

float SteeringWheel::GetSteeringWheelRotateAngle() const { return 0; }
void SteeringWheel::Reset() {}
void SteeringWheel::OnGamePnlShowing() {}
void SteeringWheel::SetWheelGroupAlpha(float) {}

}  // namespace game
