#include "game/player/NearMarker.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "game/core/DataController.h"
#include "game/player/PlayerCar.h"

namespace game {

void NearMarker::OnLateUpdate() {
    if (!ring) return;
    const bool shown = car && car->gameObject().activeInHierarchy() && car->ThereIsEnemyNearby() &&
                       DataController::topPanel == DataController::TopPanel::InGame &&
                       DataController::gameMode == DataController::GameMode::CarVsCops;
    ring->SetEnabled(shown);
    if (!shown) return;
    engine::Vec3 at = car->transform().position();
    transform().SetPosition({at.x, transform().position().y, at.z});  // its height is the scene's
    transform().SetLocalScale({car->nearbyDist, 1, car->nearbyDist});
    if (engine::Material* m = ring->material()) {
        // On game time: under the pause the ring stands still with the rest.
        const float wave = 0.5f + 0.5f * std::sin(static_cast<float>(scene().time.time) * pulseSpeed);
        m->color.a = 1 - pulseDepth * wave;
    }
}

}  // namespace game
