#include "game/player/PlayerManager.h"

namespace game {

void PlayerManager::GeneratePlayer() {}
void PlayerManager::RevivePlayer() {}
void PlayerManager::GeneratePlayerExplosion() {}

}  // namespace game
