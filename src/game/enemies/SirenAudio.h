#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// The wail of the chase: a siren loop that plays while police cars are on the field during a
// run, louder the closer the nearest one is, and silent when the player has turned sounds off,
// outside runs and while the game stands still (paused, under a video or an ad).
class SirenAudio : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;
    float maxVolume = 0.35f;
    float nearDistance = 4;   // full volume at or inside this distance
    float farDistance = 20;   // silent at or beyond it

    void OnUpdate() override;

private:
    float NearestPoliceCarDistance() const;
};

}  // namespace game
