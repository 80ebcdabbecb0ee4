#pragma once
#include <string>

#include "app/AppConfig.h"

namespace engine {
class Scene;
class Window;
}

namespace app {

class Session;

// Runs frames in the game window until it is closed or the session ends: window events, the
// frame, drawing (and the screenshot of --at-frame), present, end of frame. The frame time is
// measured unless --dt fixes it. Returns the program's exit code.
int RunWindowed(engine::Scene& scene, engine::Window& window, Session& session, const AppConfig& config,
                std::string& error);

}  // namespace app
