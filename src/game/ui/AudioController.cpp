/*
 * Finds the three audio sources among the child objects, hooks the click sound to the buttons, and
 * plays clips on request. OnCreate must run before OnStart, which applies the stored mute settings
 * to those sources and then starts the music. Coin sounds and game effects share one source, while
 * button clicks have their own. A source that was not found is skipped.
 */
#include "game/ui/AudioController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace game {

using namespace engine;

AudioSource* AudioController::SourceOfChild(const char* name) const {
    GameObject* child = gameObject().FindChild(name);
    return child ? child->GetComponent<AudioSource>() : nullptr;
}

void AudioController::OnCreate() {
    SingletonBehaviour<AudioController>::OnCreate();
    bgAudioSource = SourceOfChild("BgAudioSource");
    effectAudioSource = SourceOfChild("EffectAudioSource");
    uiAudioSource = SourceOfChild("UIAudioSource");

    // Every button under the parent at this moment clicks; buttons made later do not.
    allBtns.clear();
    // Without a parent, the search covers only this object's own tree.
    GameObject* root = gameObject().parent() ? gameObject().parent() : &gameObject();
    // Buttons may outlive the controller, so the listener holds a reference it can test at each
    // click.
    Ref<AudioController> self(this);
    for (ui::Button* button : root->GetComponentsInChildren<ui::Button>(true)) {
        allBtns.emplace_back(button);
        button->onClick.AddListener([self] {
            if (self) self->PlayBtnClickSoundEffect();
        });
    }
}

void AudioController::OnStart() {
    // Both settings as the toggle controls show them: a stored "off" must hold from the start,
    // not only from the first press.
    OnSoundBtnClick();
    OnMusicBtnClick();
    if (bgAudio) PlayOn(bgAudioSource, bgAudio);
}

// Each call overwrites the source's clip, so a source keeps only the one requested last.
void AudioController::PlayOn(AudioSource* source, const ClipPtr& clip) {
    if (!source) return;
    source->clip = clip;
    source->Play();
}

void AudioController::PlayBtnClickSoundEffect() {
    if (btnClickSoundEffect) PlayOn(uiAudioSource, btnClickSoundEffect);
}

void AudioController::PlayGetCoinSoundEffect() {
    // Uses the same source as PlayEffectClip, so the later of the two calls decides its clip.
    if (getCoinSoundEffect) PlayOn(effectAudioSource, getCoinSoundEffect);
}

void AudioController::PlayEffectClip(EffectType effect) {
    if (!effectAudioSource) return;
    switch (effect) {
        case EffectType::PlayerGetHurtClip: effectAudioSource->clip = playerGetHurtClip; break;
        case EffectType::PoliceCarCrashClip: effectAudioSource->clip = policeCarCrashClip; break;
        case EffectType::AddCoinAfterVideo: effectAudioSource->clip = addCoinAfterVideo; break;
        case EffectType::ComboStart: effectAudioSource->clip = comboStart; break;
        case EffectType::ComboEnd: effectAudioSource->clip = comboEnd; break;
        case EffectType::MissionCompleted: effectAudioSource->clip = missionCompleted; break;
        default: Log::Warning("No this type: " + std::to_string(static_cast<int>(effect))); break;
    }
    effectAudioSource->Play();
}

void AudioController::OnSoundBtnClick() {
    // Only a stored 0 mutes; a missing setting counts as 1, sound on. The setting is read here and
    // not changed, so a toggle must store the new value before calling.
    const bool mute = prefs().GetInt("SoundState", 1) == 0;
    if (uiAudioSource) uiAudioSource->mute = mute;
    if (effectAudioSource) effectAudioSource->mute = mute;
}

void AudioController::OnMusicBtnClick() {
    // The music is muted, not stopped, so turning it on again needs no new Play.
    if (bgAudioSource) bgAudioSource->mute = prefs().GetInt("MusicState", 1) == 0;
}

}  // namespace game
