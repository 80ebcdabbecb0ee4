/*
 * Models audio playback as bookkeeping: calls on a voice update its stored state, and Record turns
 * the notable ones into events that are counted and kept in a bounded queue. A voice number is an
 * index into voices_, and Find maps it to an open voice or null, so calls on a closed or
 * out-of-range number do nothing. BeginFrame sets the frame and time that later calls stamp and
 * compare, so it belongs before a frame's other calls.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

const char* ToString(AudioAction action) {
    switch (action) {
        case AudioAction::Play: return "play";
        case AudioAction::OneShot: return "oneShot";
        case AudioAction::Stop: return "stop";
        case AudioAction::Mute: return "mute";
        case AudioAction::Unmute: return "unmute";
        case AudioAction::Volume: return "volume";
    }
    return "?";
}

int SilentAudioBackend::OpenVoice(const std::string& owner) {
    // Closed slots stay in the vector, so other voices keep their numbers. With voices 0, 1 and 2
    // open, closing 1 makes the next open return 1, and an old copy of that number then reaches
    // the new owner.
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].open) {
            voices_[i] = Voice{owner, {}, 0, false, true, {}};
            return static_cast<int>(i);
        }
    voices_.push_back(Voice{owner, {}, 0, false, true, {}});
    return static_cast<int>(voices_.size() - 1);
}

void SilentAudioBackend::CloseVoice(int voice) {
    if (Voice* v = Find(voice)) {
        v->open = false;
        v->playing = false;
    }
}

SilentAudioBackend::Voice* SilentAudioBackend::Find(int voice) {
    if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[static_cast<std::size_t>(voice)].open)
        return nullptr;
    return &voices_[static_cast<std::size_t>(voice)];
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(int voice) const {
    return const_cast<SilentAudioBackend*>(this)->Find(voice);
}

void SilentAudioBackend::Record(const Voice& v, AudioAction a, std::string clip) {
    // Counting comes first because it copies clip into the key, while the event below moves clip
    // away.
    ++counts_[std::make_tuple(a, v.owner, clip)];
    if (events_.size() == kEventWindow) events_.pop_front();
    events_.push_back(AudioEvent{v.owner, std::move(clip), a, frame_, v.settings.volume, v.settings.mute});
}

void SilentAudioBackend::Play(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& s) {
    Voice* v = Find(voice);
    if (!v || !clip) return;
    v->settings = s;
    v->clip = clip->name;
    v->playing = true;
    // A 2.5 s clip started at 10.0 ends at 12.5, and IsPlaying is already false when now_ equals
    // 12.5.
    v->endsAt = now_ + clip->length();
    Record(*v, AudioAction::Play, clip->name);
}

void SilentAudioBackend::PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& s) {
    Voice* v = Find(voice);
    if (!v || !clip) return;
    // Only volume and mute are taken, so a clip already playing on the voice keeps its loop
    // setting and end time. No Volume or Mute event is recorded here, and the next Apply compares
    // against these values.
    v->settings.volume = s.volume;
    v->settings.mute = s.mute;
    Record(*v, AudioAction::OneShot, clip->name);
}

void SilentAudioBackend::Stop(int voice) {
    Voice* v = Find(voice);
    if (!v) return;
    v->playing = false;
    Record(*v, AudioAction::Stop);
}

void SilentAudioBackend::Apply(int voice, const VoiceSettings& s) {
    Voice* v = Find(voice);
    if (!v) return;
    // The old settings are copied before the overwrite, so events carry the new values. Changing
    // both records the mute event first, then the volume event.
    const VoiceSettings before = v->settings;
    v->settings = s;
    if (s.mute != before.mute) Record(*v, s.mute ? AudioAction::Mute : AudioAction::Unmute);
    if (s.volume != before.volume) Record(*v, AudioAction::Volume);
}

bool SilentAudioBackend::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    return v && v->playing && (v->settings.loop || now_ < v->endsAt);
}

void SilentAudioBackend::BeginFrame(std::int64_t frame, double realTime) {
    frame_ = frame;
    now_ = realTime;
}

int SilentAudioBackend::Count(AudioAction action, std::string_view source, std::string_view clip) const {
    int n = 0;
    for (const auto& [key, count] : counts_) {
        const auto& [a, s, c] = key;
        // An empty source or clip matches every value, so the result can sum several keys.
        if (a == action && (source.empty() || s == source) && (clip.empty() || c == clip)) n += count;
    }
    return n;
}

}  // namespace engine
