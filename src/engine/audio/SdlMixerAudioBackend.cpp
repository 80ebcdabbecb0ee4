/*
 * Plays clips through SDL_mixer, using the voice number as the channel number: voices fill the low
 * channels, which are reserved, and one-shots use the spare ones above them. oneShotOwner_
 * remembers which voice started each one-shot, so Stop and Apply can reach them. Clips are
 * converted to the device's format on first play and cached in chunks_. If no device opens, even
 * SDL's dummy one, device_ stays null and the calls go to silent_ instead.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kSpareChannels = 16;  // for one-shots that overlap
constexpr int kMaxChannels = 128;

// Maps 0..1 to the mixer's 0..128, rounding to nearest: 0.7 gives 89.6 + 0.5, cut to 90. Values
// outside the range are clamped.
int MixVolume(const VoiceSettings& s) {
    if (s.mute) return 0;
    return static_cast<int>(std::clamp(s.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// Whether this machine could have any sound output: a sound card, or a sound server's socket.
// Without either, asking the real drivers only fills stderr with their complaints.
bool MayHaveSoundOutput() {
#ifdef __EMSCRIPTEN__
    return true;  // the browser's Web Audio, which starts on the first tap
#endif
    // /dev/snd is the sound card's device folder; PULSE_SERVER names a server that may have no
    // local socket, so being set is enough.
    if (Exists("/dev/snd") || std::getenv("PULSE_SERVER")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime) return false;
    std::string dir(runtime);
    return Exists(dir + "/pulse/native") || Exists(dir + "/pipewire-0");
}

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    // Undoes the init so that a second attempt starts afresh: SDL picks its driver when the audio
    // subsystem is initialised, and a changed hint would otherwise have no effect.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

// Stands for the opened mixer: it is created after OpenMixer succeeds, and its destructor undoes
// both of that function's steps in reverse order. A null device_ therefore also means there is
// nothing to close.
struct SdlMixerAudioBackend::Device {
    Device() = default;
    ~Device() {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
};

void SdlMixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* c) const {
    if (c) Mix_FreeChunk(c);  // halts the channels playing it; the samples belong to Converted
}

SdlMixerAudioBackend::SdlMixerAudioBackend() {
    // A driver chosen through SDL_AUDIODRIVER gets its attempt even when no sound output was
    // found.
    if (!std::getenv("SDL_AUDIODRIVER") && !MayHaveSoundOutput())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool open = OpenMixer();
    if (!open) {
        // SDL does not fall back by itself when the real driver has no device.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open = OpenMixer();
    }
    if (!open) {
        Log::Warning(std::string("No audio device could be opened; the game runs without sound (") + SDL_GetError() + ")");
        return;
    }
    device_ = std::make_unique<Device>();
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    EnsureChannels(kSpareChannels);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (device_) Mix_HaltChannel(-1);
    chunks_.clear();  // chunks before the device closes
    device_.reset();
}

// Grows the channel pool up to kMaxChannels and does not shrink it. oneShotOwner_ grows along with
// it, so each channel has an entry; -1 means no owner.
void SdlMixerAudioBackend::EnsureChannels(int count) {
    count = std::min(count, kMaxChannels);
    if (count <= channels_) return;
    channels_ = Mix_AllocateChannels(count);
    oneShotOwner_.resize(static_cast<std::size_t>(channels_), -1);
}

int SdlMixerAudioBackend::OpenVoice(const std::string& owner) {
    if (!device_) return silent_.OpenVoice(owner);
    // A closed voice's number is reused before a new one is added. CloseVoice has already halted
    // its channel and one-shots, so nothing old plays on.
    for (std::size_t i = 0; i < voiceOpen_.size(); ++i)
        if (!voiceOpen_[i]) {
            voiceOpen_[i] = true;
            return static_cast<int>(i);
        }
    const int voice = static_cast<int>(voiceOpen_.size());
    // Keeps 16 of the 128 channels for one-shots, so voices run from 0 to 111. The -1 returned
    // past that is ignored by the other calls.
    if (voice >= kMaxChannels - kSpareChannels) {
        Log::Warning("Too many audio sources; the new one stays silent");
        return -1;
    }
    voiceOpen_.push_back(true);
    EnsureChannels(static_cast<int>(voiceOpen_.size()) + kSpareChannels);
    // Reserved channels are never picked for one-shots; one may still be playing on the channel
    // this voice takes over.
    Mix_ReserveChannels(static_cast<int>(voiceOpen_.size()));
    Mix_HaltChannel(voice);
    // Without this, the voice that started the old one-shot would still own the channel, and its
    // Stop would cut off the new voice.
    oneShotOwner_[static_cast<std::size_t>(voice)] = -1;
    return voice;
}

void SdlMixerAudioBackend::CloseVoice(int voice) {
    if (!device_) return silent_.CloseVoice(voice);
    if (voice < 0 || voice >= static_cast<int>(voiceOpen_.size())) return;
    Stop(voice);
    voiceOpen_[static_cast<std::size_t>(voice)] = false;
}

// Returns the clip's converted chunk, or null when it is empty or cannot be converted. The cache
// is keyed by address, so a hit counts only if the stored weak reference still leads to this same
// clip; a destroyed clip's address may be given to another.
Mix_Chunk* SdlMixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end() && it->second.clip.lock() == clip) return it->second.chunk.get();
    if (it != chunks_.end()) chunks_.erase(it);  // an old clip's address, reused

    int freq = 0;
    int channels = 0;
    Uint16 format = 0;
    // Asks what the mixer really runs at, which may differ from what OpenMixer requested.
    Mix_QuerySpec(&freq, &format, &channels);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->channels), clip->sampleRate, format,
                          static_cast<Uint8>(channels), freq) < 0) {
        Log::Warning("A clip could not be converted for the audio device: " + clip->name);
        return nullptr;
    }
    const std::vector<float>& samples = clip->samples();  // a lazy clip is made here, on its first play
    const std::size_t bytes = samples.size() * sizeof(float);
    Converted c;
    c.clip = clip;
    // SDL converts in place, so the buffer must hold the largest intermediate size, len *
    // len_mult, not just the input.
    c.pcm.resize(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    if (bytes > 0) std::memcpy(c.pcm.data(), samples.data(), bytes);
    cvt.buf = c.pcm.data();
    cvt.len = static_cast<int>(bytes);
    int converted = static_cast<int>(bytes);
    if (cvt.needed) {
        if (SDL_ConvertAudio(&cvt) < 0) {
            Log::Warning("A clip could not be converted for the audio device: " + clip->name);
            return nullptr;
        }
        // One second of 22050 Hz mono float is 88200 bytes; at 44100 Hz 16-bit stereo it becomes
        // 176400.
        converted = cvt.len_cvt;
    }
    c.pcm.resize(static_cast<std::size_t>(converted));
    // The conversion needed room for its worst case, several times the result.
    c.pcm.shrink_to_fit();
    if (c.pcm.empty()) return nullptr;
    // QuickLoad does not copy: the chunk points into c.pcm. The buffer must have its final size
    // before this, and moving the vector into the map below keeps the same memory.
    c.chunk.reset(Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size())));
    if (!c.chunk) return nullptr;
    Mix_Chunk* raw = c.chunk.get();
    chunks_[clip.get()] = std::move(c);
    return raw;
}

void SdlMixerAudioBackend::Play(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& s) {
    if (!device_) return silent_.Play(voice, clip, s);
    if (voice < 0 || !clip) return;
    // Halted before the chunk is looked up, so the old sound stops even if the new clip cannot be
    // converted.
    Mix_HaltChannel(voice);
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    Mix_Volume(voice, MixVolume(s));
    // The last argument counts extra repeats: -1 loops without end, 0 plays once.
    Mix_PlayChannel(voice, chunk, s.loop ? -1 : 0);
}

// Finds an idle channel above the voices, or adds up to 16 more. With 3 voices and 19 channels it
// tries 3 to 18; if all are busy the pool grows to 35 and channel 19 is returned. At the 128 limit
// it returns -1 and the one-shot is dropped.
int SdlMixerAudioBackend::SpareChannel() {
    const int first = static_cast<int>(voiceOpen_.size());
    for (int ch = first; ch < channels_; ++ch)
        if (!Mix_Playing(ch)) return ch;
    const int before = channels_;
    EnsureChannels(channels_ + kSpareChannels);
    return channels_ > before ? before : -1;
}

void SdlMixerAudioBackend::PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& s) {
    if (!device_) return silent_.PlayOneShot(voice, clip, s);
    if (voice < 0 || !clip) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    const int ch = chunk ? SpareChannel() : -1;
    if (ch < 0) return;
    Mix_Volume(ch, MixVolume(s));  // before playing, so its first samples are already at this volume
    if (Mix_PlayChannel(ch, chunk, 0) >= 0) oneShotOwner_[static_cast<std::size_t>(ch)] = voice;
}

void SdlMixerAudioBackend::Stop(int voice) {
    if (!device_) return silent_.Stop(voice);
    // The mixer takes channel -1 to mean all channels, so a voice that failed to open must not get
    // past here, or it would silence everything.
    if (voice < 0) return;
    Mix_HaltChannel(voice);
    for (int ch = 0; ch < channels_; ++ch)
        if (oneShotOwner_[static_cast<std::size_t>(ch)] == voice) {
            Mix_HaltChannel(ch);
            oneShotOwner_[static_cast<std::size_t>(ch)] = -1;
        }
}

// Passes on volume and mute; loop is not read, since the mixer takes it when playback starts.
// Ownership outlasts a one-shot that ends by itself, hence the Mix_Playing check.
void SdlMixerAudioBackend::Apply(int voice, const VoiceSettings& s) {
    if (!device_) return silent_.Apply(voice, s);
    if (voice < 0) return;
    const int volume = MixVolume(s);
    Mix_Volume(voice, volume);
    for (int ch = 0; ch < channels_; ++ch)
        if (oneShotOwner_[static_cast<std::size_t>(ch)] == voice && Mix_Playing(ch)) Mix_Volume(ch, volume);
}

bool SdlMixerAudioBackend::IsPlaying(int voice) const {
    if (!device_) return silent_.IsPlaying(voice);
    // Mix_Playing(-1) would count the busy channels of the whole mixer, so an unopened voice is
    // ruled out first.
    return voice >= 0 && Mix_Playing(voice) != 0;
}

void SdlMixerAudioBackend::BeginFrame(std::int64_t frame, double realTime) {
    if (!device_) silent_.BeginFrame(frame, realTime);
}

}  // namespace engine
