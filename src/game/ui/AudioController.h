#pragma once
#include "engine/core/SingletonBehaviour.h"

namespace game {

// The single audio manager: music, game sounds and button clicks on three sources.
class AudioController : public engine::SingletonBehaviour<AudioController> {
public:
    enum class EffectType : int {
        PlayerGetHurtClip = 0, PoliceCarCrashClip = 1, AddCoinAfterVideo = 2, ComboStart = 3, ComboEnd = 4,
        MissionCompleted = 5
    };

    void PlayEffectClip(EffectType effect);
    void PlayGetCoinSoundEffect();
    void PlayBtnClickSoundEffect();
    void OnSoundBtnClick();
    void OnMusicBtnClick();
};

}  // namespace game
