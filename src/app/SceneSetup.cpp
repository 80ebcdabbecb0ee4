/*
 * Prepares a scene for a run and builds the lookup that a script's taps use. SetupScene copies the
 * device values from the configuration, adds the systems, then points the bridge's statics at the
 * host it has just added. MakeControlLocator returns a function that keeps a reference to the
 * scene, so it must not be called after the scene is gone.
 */
#include "app/SceneSetup.h"

#include "app/DesktopHost.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/native/Nativebridge.h"

namespace app {

namespace {
game::Nativebridge::Platforms BridgePlatform(engine::RuntimePlatform p) {
    switch (p) {
        case engine::RuntimePlatform::Editor: return game::Nativebridge::Platforms::EDITOR;
        case engine::RuntimePlatform::IPhone: return game::Nativebridge::Platforms::IOS;
        case engine::RuntimePlatform::Android: break;
    }
    // Android and any value outside the cases end here, so the bridge gets a platform in every
    // case.
    return game::Nativebridge::Platforms::ANDROID;
}
}  // namespace

void SetupScene(engine::Scene& scene, const AppConfig& config, HostLog* hostLog) {
    scene.screen.width = config.width;
    scene.screen.height = config.height;
    scene.app.systemLanguage = config.language;
    scene.app.platform = config.platform;
    // A configured start time takes the place of the local clock.
    scene.clock.startEpochSeconds = config.nowEpochSeconds.value_or(engine::DateTime::LocalNow().ToEpochSeconds());

    scene.AddSystem<engine::PhysicsWorld>();
    engine::ui::UiSystem::Ensure(scene);
    engine::TweenSystem::Of(scene);
    scene.AddSystem<engine::AudioSystem>(scene, engine::AudioSystem::MakeBackend(config.headless));
    scene.AddSystem<engine::RenderSettings>();
    // The bridge's statics return to their defaults when the scene is torn down, with the host.
    auto& host = scene.AddSystem<DesktopHost>(scene, config.video, hostLog, config.headless);
    game::Nativebridge::host = &host;
    game::Nativebridge::startPlatform = BridgePlatform(config.platform);
}

ScriptPlayer::ControlLocator MakeControlLocator(engine::Scene& scene) {
    return [&scene](const std::string& name) -> std::optional<engine::Vec2> {
        // Of several shown controls with that name, the topmost: the last one drawn.
        std::optional<engine::Vec2> centre;
        // The search runs anew at each call, so controls built after the locator was made are
        // found; each match overwrites the one before.
        engine::ui::UiSystem::Ensure(scene).ForEachElement([&](const engine::ui::UiElement& e) {
            if (e.object->name == name && engine::ui::IsShown(*e.object))
                centre = engine::ui::ScreenRectOf(*e.object).center();
        });
        return centre;
    };
}

}  // namespace app
