#include "game/devtools/TestManager.h"

namespace game {

bool TestManager::IsNoColliderOn() const { return false; }
void TestManager::OnSettingPnlClosing() {}

}  // namespace game
