#include "app/SceneSetup.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace app {

void SetupScene(engine::Scene& scene, const AppConfig& config) {
    scene.screen.width = config.width;
    scene.screen.height = config.height;
    scene.app.systemLanguage = config.language;
    scene.app.platform = config.platform;
    scene.clock.startEpochSeconds = config.nowEpochSeconds.value_or(engine::DateTime::LocalNow().ToEpochSeconds());
}

ScriptPlayer::ControlLocator MakeControlLocator(engine::Scene&) {
    // No screen controls exist yet, so no control can be shown.
    return [](const std::string&) -> std::optional<engine::Vec2> { return std::nullopt; };
}

}  // namespace app
