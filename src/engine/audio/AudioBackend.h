#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// How a voice sounds: mute keeps it playing at volume 0.
struct VoiceSettings {
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool operator==(const VoiceSettings&) const = default;
};

// Where sound goes. Each audio source owns one voice (one mixer channel), so a new clip on a
// source cuts off the one it was playing; one-shots overlap on spare channels.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual int OpenVoice(const std::string& owner) = 0;
    virtual void CloseVoice(int voice) = 0;
    virtual void Play(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& s) = 0;
    virtual void PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& s) = 0;
    virtual void Stop(int voice) = 0;  // the voice's clip and its one-shots
    virtual void Apply(int voice, const VoiceSettings& s) = 0;
    virtual bool IsPlaying(int voice) const = 0;  // the voice's own clip (not its one-shots)

    // The scene's clock at the start of each frame (real time: sound ignores the time scale).
    virtual void BeginFrame(std::int64_t /*frame*/, double /*realTime*/) {}
};

}  // namespace engine
