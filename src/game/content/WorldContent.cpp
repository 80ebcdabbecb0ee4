#include "game/content/WorldContent.h"

#include "game/content/SceneContent.h"

namespace game {

void BuildWorld(SceneContent&) {}

}  // namespace game
