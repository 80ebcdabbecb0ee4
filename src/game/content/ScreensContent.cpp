#include "game/content/ScreensContent.h"

#include "game/content/SceneContent.h"

namespace game {

void BuildScreens(SceneContent&) {}

}  // namespace game
