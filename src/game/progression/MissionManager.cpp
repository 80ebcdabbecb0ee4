#include "game/progression/MissionManager.h"

namespace game {

void MissionManager::UpdateMission(MissionType, int) {}
void MissionManager::OnMissionShowing() {}

}  // namespace game
