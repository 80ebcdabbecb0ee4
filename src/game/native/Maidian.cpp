/*
 * Passes the banner switch to the bridge and reads the skin index through the current scene,
 * giving 0 without one.
 */
#include "game/native/Maidian.h"

#include "engine/core/Scene.h"
#include "game/native/Nativebridge.h"

namespace game {

void Maidian::ShowBanner(bool t) {
    if (Nativebridge* bridge = Nativebridge::Instance()) bridge->ShowBanner(t);
}

int Maidian::CarNo() {
    engine::Scene* scene = engine::Scene::Current();
    return scene ? scene->prefs().GetInt("UsingSkinIndex", 0) : 0;
}

}  // namespace game
