/*
 * Holds sound as float samples that are either given at once or made on first read, and converts
 * them from WAV files and to and from 16-bit integers. Copies of a clip point to one shared store,
 * whose once flag guards the making of the samples. The frame count is fixed at construction, and
 * samples made later are fitted to it. Then chains clips by wrapping a source clip in the recipe
 * of a new one.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip() : AudioClip({}, 44100, 1, std::vector<float>{}) {}

AudioClip::AudioClip(std::string n, int rate, int ch, std::vector<float> s)
    : name(std::move(n)), sampleRate(rate), channels(ch), store_(std::make_shared<Store>()) {
    // The division drops an incomplete last frame: 5 samples in 2 channels count as 2 frames,
    // though all 5 stay in the store.
    frames_ = ch > 0 ? s.size() / static_cast<std::size_t>(ch) : 0;
    store_->samples = std::move(s);
    std::call_once(store_->once, [] {});  // nothing left to make
    store_->made = true;
}

// Without a recipe the clip is silence of the given length.
AudioClip::AudioClip(std::string n, int rate, int ch, std::size_t frames, Recipe recipe)
    : name(std::move(n)),
      sampleRate(rate),
      channels(ch),
      frames_(ch > 0 ? frames : 0),
      store_(std::make_shared<Store>()) {
    store_->recipe = std::move(recipe);
}

const std::vector<float>& AudioClip::samples() const {
    // Other threads that arrive during the making wait here until it is done. If the recipe
    // throws, the flag stays unset and the recipe is kept, so the next read tries again.
    std::call_once(store_->once, [this] {
        Store& s = *store_;
        const bool cooked = static_cast<bool>(s.recipe);
        if (cooked) s.samples = s.recipe();
        s.recipe = nullptr;
        const std::size_t want = frames_ * static_cast<std::size_t>(std::max(0, channels));
        if (s.samples.size() != want) {
            // The length was promised to the backends up front; keep to it.
            if (cooked) Log::Warning("A clip's recipe made another length than it was given: " + name);
            // Cuts a result that is too long and pads a short one with zeros. With no recipe this
            // makes the silence: 100 frames in 2 channels become 200 zeros.
            s.samples.resize(want, 0.0f);
        }
        s.made = true;
    });
    return store_->samples;
}

// The acquire load pairs with the store at the end of the making, so a thread that reads true also
// sees the finished samples.
bool AudioClip::made() const { return store_->made.load(std::memory_order_acquire); }

AudioClip AudioClip::Then(Step step) const {
    // The copy shares the store, so the source's samples or recipe stay alive until the new clip
    // has been made.
    AudioClip source = *this;
    return AudioClip(name, sampleRate, channels, frames_, [source = std::move(source), step = std::move(step)] {
        // A real copy of the samples, since the step edits in place and the source's own samples
        // are shared.
        std::vector<float> s = source.samples();
        if (step) step(s);
        return s;
    });
}

AudioClip AudioClip::FromInt16(std::string n, int rate, int ch, const std::vector<std::int16_t>& in) {
    std::vector<float> out(in.size());
    std::transform(in.begin(), in.end(), out.begin(), [](std::int16_t v) { return static_cast<float>(v) / 32768.0f; });
    return AudioClip(std::move(n), rate, ch, std::move(out));
}

float AudioClip::length() const {
    return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f;
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
    const std::vector<float>& in = samples();
    std::vector<std::int16_t> out(in.size());
    std::transform(in.begin(), in.end(), out.begin(), [](float v) {
        // Clamping first keeps the cast within 16 bits. The scale is 32767 here but 32768 in
        // FromInt16, so -32768 comes back as -32767.
        return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    });
    return out;
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path, std::string clipName) {
    SDL_AudioSpec spec{};
    Uint8* raw = nullptr;
    Uint32 rawLen = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &raw, &rawLen)) {
        Log::Error("Could not read the sound file " + path + ": " + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(raw, &SDL_FreeWAV);
    SDL_AudioCVT cvt;
    // Only the sample format changes; channels and rate are the file's own on both sides.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq) < 0) {
        Log::Error("Could not convert the sound file " + path + ": " + SDL_GetError());
        return nullptr;
    }
    // SDL converts in place, so the buffer must have room for the input size times len_mult.
    std::vector<Uint8> buffer(static_cast<std::size_t>(rawLen) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::copy(raw, raw + rawLen, buffer.begin());
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(rawLen);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Error("Could not convert the sound file " + path + ": " + SDL_GetError());
        return nullptr;
    }
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(rawLen);
    std::vector<float> samples(static_cast<std::size_t>(bytes) / sizeof(float));
    std::copy_n(buffer.data(), samples.size() * sizeof(float), reinterpret_cast<Uint8*>(samples.data()));
    if (clipName.empty()) clipName = path;
    return std::make_shared<const AudioClip>(std::move(clipName), spec.freq, spec.channels, std::move(samples));
}

}  // namespace engine
