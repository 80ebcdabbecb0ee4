#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// Plays clips on its own voice of the scene's AudioSystem; without one it does nothing.
// Changes to `mute`, `volume` and `loop` reach a playing sound at once through Play and the
// other calls, or at the end of the frame when only the field was set. Muting keeps the sound
// playing at volume 0. `loop` takes effect from the next Play.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool mute = false;
    float volume = 1;
    bool playOnCreate = false;

    void Play();  // `clip` from its start, cutting off what this source was playing
    void Stop();
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1);  // over the clip
    bool isPlaying() const;

    // Pushes changed fields to the backend (the system calls it every frame).
    void ApplySettings();

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem* System() const;
    bool Voice();  // opens this source's voice on first use
    VoiceSettings Wanted() const { return VoiceSettings{volume, mute, loop}; }

    AudioSystem* system_ = nullptr;
    int voice_ = -1;
    VoiceSettings sent_;
};

}  // namespace engine
