#include "game/content/PlayerContent.h"

#include "game/content/SceneContent.h"

namespace game {

void BuildPlayer(SceneContent&) {}

}  // namespace game
