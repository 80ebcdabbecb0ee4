/*
 * Sets a siren's volume each frame from the distance between the player car and the nearest active
 * police car. Sound turned off, a halted run, a missing car and an empty field all become an
 * infinite distance, so one test in OnUpdate covers every such silence.
 */
#include "game/enemies/SirenAudio.h"

#include <limits>

#include "engine/core/MathHelpers.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/DataController.h"
#include "game/enemies/EnemyManager.h"
#include "game/player/PlayerManager.h"
#include "game/world/PoolManager.h"

namespace game {

using DC = DataController;

float SirenAudio::NearestPoliceCarDistance() const {
    const PoolManager* pools = PoolManager::Instance();
    const PlayerManager* pm = PlayerManager::Instance();
    const PlayerCar* car = pm ? pm->GetPlayer() : nullptr;
    float best = std::numeric_limits<float>::infinity();
    if (!pools || !car) return best;
    const engine::Vec3 at = car->transform().position();
    for (const char* tag : {EnemyManager::kSmallTag, EnemyManager::kBigTag})
        pools->ForEachActive(tag, [&](const engine::GameObject& police) {
            best = std::min(best, engine::math::Distance(police.transform().position(), at));
        });
    return best;
}

void SirenAudio::OnUpdate() {
    if (!source) return;
    const bool soundOn = prefs().GetInt("SoundState", 1) != 0;
    // Only a run that moves wails: not the menus, nor a game standing still under a pause, a
    // video or an ad.
    const bool running = DC::topPanel == DC::TopPanel::InGame && time().timeScale > 0;
    // The pools are searched only when the siren may be heard.
    const float d = running && soundOn ? NearestPoliceCarDistance() : std::numeric_limits<float>::infinity();
    if (d >= farDistance) {
        if (source->isPlaying()) source->Stop();
        return;
    }
    // Falls linearly with distance: at 12, halfway from 4 to 20, the volume is 0.35 * 0.5 = 0.175.
    source->volume = maxVolume * (1 - engine::math::InverseLerp(nearDistance, farDistance, d));
    // A loop already playing is left to run, and only its volume changes.
    if (!source->isPlaying()) source->Play();
}

}  // namespace game
