#pragma once
#include "app/AppConfig.h"
#include "app/ScriptPlayer.h"

namespace engine { class Scene; }

namespace app {

class HostLog;

// Gives a new scene the device it runs on (screen, language, platform, local clock), installs
// the engine's systems and the desktop host (whose calls go to `hostLog`, which may be null),
// before the game's content is built into it.
void SetupScene(engine::Scene& scene, const AppConfig& config, HostLog* hostLog);

// Finds a script's tap target among the scene's shown screen controls.
ScriptPlayer::ControlLocator MakeControlLocator(engine::Scene& scene);

}  // namespace app
