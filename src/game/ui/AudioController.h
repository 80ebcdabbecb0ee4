/*
 * Declares the audio manager that other code reaches through its singleton instance to play clips
 * and apply the sound settings. The clips are supplied from outside the class, while the sources
 * and the button list are filled in OnCreate. Play methods pick a clip and a source, and the two
 * setting methods only change mute flags.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/ui/Button.h"

namespace game {

// The single audio manager: music, game sounds and button clicks on three sources, so that
// music and sounds can be muted independently ("MusicState", "SoundState").
class AudioController : public engine::SingletonBehaviour<AudioController> {
public:
    enum class EffectType : int {
        PlayerGetHurtClip = 0, PoliceCarCrashClip = 1, AddCoinAfterVideo = 2, ComboStart = 3, ComboEnd = 4,
        MissionCompleted = 5
    };
    using ClipPtr = std::shared_ptr<const engine::AudioClip>;

    engine::Ref<engine::AudioSource> bgAudioSource;
    engine::Ref<engine::AudioSource> effectAudioSource;
    engine::Ref<engine::AudioSource> uiAudioSource;
    // A null clip here means no music is started; null click and coin clips likewise make their
    // play methods do nothing.
    ClipPtr bgAudio;
    ClipPtr btnClickSoundEffect;
    ClipPtr getCoinSoundEffect;
    ClipPtr playerGetHurtClip;
    ClipPtr policeCarCrashClip;
    ClipPtr addCoinAfterVideo;
    ClipPtr comboStart;
    ClipPtr comboEnd;
    ClipPtr missionCompleted;
    std::vector<engine::Ref<engine::ui::Button>> allBtns;

    void OnCreate() override;
    void OnStart() override;

    void PlayEffectClip(EffectType effect);
    void PlayGetCoinSoundEffect();
    void PlayBtnClickSoundEffect();
    // These two apply the stored settings and do not toggle them, which is why OnStart can call
    // them too.
    void OnSoundBtnClick();
    void OnMusicBtnClick();

private:
    static void PlayOn(engine::AudioSource* source, const ClipPtr& clip);
    engine::AudioSource* SourceOfChild(const char* name) const;
};

}  // namespace game
