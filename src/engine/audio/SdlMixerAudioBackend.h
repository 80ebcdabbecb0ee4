#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Plays through SDL2_mixer, one mixer channel per voice. Without a sound device it opens SDL's
// dummy driver; if even that fails it warns once and behaves as the silent backend, so a
// missing device never stops the game. Clips are converted to the device format once each.
class SdlMixerAudioBackend : public AudioBackend {
public:
    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    bool IsOpen() const { return device_ != nullptr; }
    const std::string& DriverName() const { return driver_; }

    int OpenVoice(const std::string& owner) override;
    void CloseVoice(int voice) override;
    void Play(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& s) override;
    void PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& s) override;
    void Stop(int voice) override;
    void Apply(int voice, const VoiceSettings& s) override;
    bool IsPlaying(int voice) const override;
    void BeginFrame(std::int64_t frame, double realTime) override;

private:
    struct Device;  // the open audio device (RAII)
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const;
    };
    struct Converted {
        std::weak_ptr<const AudioClip> clip;    // the clip an address belonged to when converted
        std::vector<unsigned char> pcm;          // device-format samples the chunk reads from
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int SpareChannel();
    void EnsureChannels(int count);

    std::unique_ptr<Device> device_;
    std::string driver_;
    SilentAudioBackend silent_;  // stands in when no device could be opened
    std::map<const AudioClip*, Converted> chunks_;
    std::vector<bool> voiceOpen_;             // voice i plays on channel i
    std::vector<int> oneShotOwner_;           // per channel: the voice whose one-shot it plays, or -1
    int channels_ = 0;
};

}  // namespace engine
