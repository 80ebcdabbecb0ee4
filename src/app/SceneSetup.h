#pragma once
#include "app/AppConfig.h"
#include "app/ScriptPlayer.h"

namespace engine { class Scene; }

namespace app {

// Gives a new scene the device it runs on (screen, language, platform, local clock) and
// installs the engine's systems, before the game's content is built into it.
void SetupScene(engine::Scene& scene, const AppConfig& config);

// Finds a script's tap target among the scene's shown screen controls.
ScriptPlayer::ControlLocator MakeControlLocator(engine::Scene& scene);

}  // namespace app
