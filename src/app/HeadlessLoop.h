#pragma once
#include <string>

namespace engine { class Scene; }

namespace app {

class Session;

// Runs frames of a fixed length with no window: real time (and the local clock with it) is
// simulated, so a run never depends on the machine's speed. Returns the program's exit code.
int RunHeadless(engine::Scene& scene, Session& session, float frameTime, std::string& error);

}  // namespace app
