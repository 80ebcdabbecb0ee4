#pragma once
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

enum class AudioAction { Play, OneShot, Stop, Mute, Unmute, Volume };
const char* ToString(AudioAction action);  // "play", "oneShot", "stop", "mute", "unmute", "volume"

struct AudioEvent {
    std::string source;
    std::string clip;  // empty for stop and settings changes
    AudioAction action;
    std::int64_t frame;
    float volume;
    bool muted;
};

// Plays nothing and records what would have played, for tests and headless runs. A voice counts
// as playing until its clip's length has passed in real time (looped clips until stopped).
// A run of any length keeps the same memory: every event is counted, and only the latest
// kEventWindow are kept whole.
class SilentAudioBackend : public AudioBackend {
public:
    int OpenVoice(const std::string& owner) override;
    void CloseVoice(int voice) override;
    void Play(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& s) override;
    void PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& s) override;
    void Stop(int voice) override;
    void Apply(int voice, const VoiceSettings& s) override;
    bool IsPlaying(int voice) const override;
    void BeginFrame(std::int64_t frame, double realTime) override;

    static constexpr std::size_t kEventWindow = 1024;

    // The latest events, oldest first.
    const std::deque<AudioEvent>& Events() const { return events_; }
    // Every event since the start (or ClearEvents), not only those still in the window.
    int Count(AudioAction action, std::string_view source = {}, std::string_view clip = {}) const;
    void ClearEvents() {
        events_.clear();
        counts_.clear();
    }

private:
    struct Voice {
        std::string owner;
        std::string clip;
        double endsAt = 0;
        bool playing = false;
        bool open = false;
        VoiceSettings settings;
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    void Record(const Voice& v, AudioAction a, std::string clip = {});

    std::vector<Voice> voices_;
    std::deque<AudioEvent> events_;
    std::map<std::tuple<AudioAction, std::string, std::string>, int, std::less<>> counts_;
    std::int64_t frame_ = 0;
    double now_ = 0;
};

}  // namespace engine
