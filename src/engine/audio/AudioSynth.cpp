/*
 * Generates tones, sweeps, noise and melodies, and combines existing clips. Each builder works out
 * the frame count at once and returns a clip whose recipe captures its arguments by value, because
 * it runs after the call has returned. The pitched builders share Render, which multiplies
 * waveform, envelope and volume for each sample. Mix and Concat choose their parts up front and
 * read the parts' samples only when their own are wanted.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Taking the fraction of the phase lets it grow without limit. The triangle starts at its lowest
// point: phase 0 gives -1, 0.25 gives 0, 0.5 gives 1 and 0.75 gives 0 again.
float Wave(Waveform w, double phase) {  // phase in cycles
    const double p = phase - std::floor(phase);
    switch (w) {
        case Waveform::Sine: return static_cast<float>(std::sin(kTwoPi * p));
        case Waveform::Square: return p < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Waveform::Saw: return static_cast<float>(2 * p - 1);
    }
    return 0;
}

// Rounds to the nearest frame: 0.25 s at 22050 is 5512.5, which gives 5513. A length or rate that
// is not positive gives 0, so the sample loops do not run.
std::size_t FrameCount(float seconds, int rate) {
    return seconds > 0 && rate > 0 ? static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * rate)) : 0;
}

// Fills `out` with a tone whose frequency at time t is freq(t); the phase is integrated so that
// pitch changes never click.
template <class Freq>
void Render(std::vector<float>& out, std::size_t offset, std::size_t frames, int rate, Waveform w, const Envelope& env,
            float volume, Freq freq) {
    // Taken from the rounded frame count, not the requested length, so that the release fade fits
    // the frames really written.
    const float seconds = static_cast<float>(frames) / static_cast<float>(rate);
    double phase = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        out[offset + i] = Wave(w, phase) * AudioSynth::EnvelopeGain(env, t, seconds) * volume;
        // The phase advances after the sample is written, so each sound starts at phase 0. At 440
        // Hz and a rate of 22050 the step is about 0.02 cycles.
        phase += freq(t) / rate;
    }
}

bool Compatible(const AudioClip& first, const AudioClip& c) {
    if (c.sampleRate == first.sampleRate && c.channels == first.channels) return true;
    Log::Warning("A clip with another sample rate or channel count was left out of a mix");
    return false;
}

}  // namespace

float AudioSynth::EnvelopeGain(const Envelope& env, float t, float seconds) {
    float attack = std::max(0.0f, env.attack);
    float release = std::max(0.0f, env.release);
    if (attack + release > seconds && attack + release > 0) {  // a short note: shrink both alike
        // With attack 0.03, release 0.01 and a length of 0.02 s, k is 0.5, so they become 0.015
        // and 0.005 and just fill the note. The decay keeps its length.
        const float k = seconds / (attack + release);
        attack *= k;
        release *= k;
    }
    float g;
    if (t < attack) {
        g = t / attack;
    } else if (t < attack + env.decay && env.decay > 0) {
        // Falls in a straight line from 1 to sustain: with sustain 0.7, halfway through the decay
        // gives 0.85.
        g = 1 - (1 - env.sustain) * (t - attack) / env.decay;
    } else {
        g = env.sustain;
    }
    const float untilEnd = seconds - t;
    // The fade multiplies the level reached so far, so a release that starts during the attack or
    // decay causes no jump. With release 0.05 and 0.01 s left, the factor is 0.2.
    if (release > 0 && untilEnd < release) g *= std::max(0.0f, untilEnd / release);
    return std::clamp(g, 0.0f, 1.0f);
}

AudioClip AudioSynth::Tone(std::string name, float frequency, float seconds, Waveform wave, const Envelope& env,
                           float volume, int rate) {
    const std::size_t frames = FrameCount(seconds, rate);
    return AudioClip(std::move(name), rate, 1, frames, [=] {
        std::vector<float> s(frames);
        Render(s, 0, frames, rate, wave, env, volume, [frequency](float) { return frequency; });
        return s;
    });
}

AudioClip AudioSynth::Sweep(std::string name, float fromHz, float toHz, float seconds, Waveform wave,
                            const Envelope& env, float volume, int rate) {
    const std::size_t frames = FrameCount(seconds, rate);
    return AudioClip(std::move(name), rate, 1, frames, [=] {
        std::vector<float> s(frames);
        // Raising both ends to at least 1 Hz keeps the ratio finite and above 0. From 200 to 800
        // Hz the ratio is 4, so halfway through the pitch is 200 * 4^0.5 = 400 Hz.
        const float from = std::max(1.0f, fromHz);
        const float ratio = std::max(1.0f, toHz) / from;
        Render(s, 0, frames, rate, wave, env, volume,
               [=](float t) { return from * std::pow(ratio, seconds > 0 ? t / seconds : 1.0f); });
        return s;
    });
}

AudioClip AudioSynth::Noise(std::string name, float seconds, const Envelope& env, float volume, std::uint32_t seed,
                            int rate) {
    const std::size_t frames = FrameCount(seconds, rate);
    return AudioClip(std::move(name), rate, 1, frames, [=] {
        std::vector<float> s(frames);
        // Xorshift never leaves 0, so seed 0 is replaced and sounds the same as seed 1.
        std::uint32_t x = seed ? seed : 1;
        for (std::size_t i = 0; i < frames; ++i) {
            x ^= x << 13;  // xorshift: repeatable, and cheap enough to make long clips
            x ^= x >> 17;
            x ^= x << 5;
            // Dividing the 32-bit value by 2^31 gives 0..2, and subtracting 1 centres it on 0.
            const float white = static_cast<float>(x) / 2147483648.0f - 1.0f;
            const float t = static_cast<float>(i) / static_cast<float>(rate);
            s[i] = white * EnvelopeGain(env, t, seconds) * volume;
        }
        return s;
    });
}

AudioClip AudioSynth::Notes(std::string name, const std::vector<Note>& notes, Waveform wave, const Envelope& env,
                            float volume, int rate) {
    std::size_t total = 0;
    // Adds up rounded counts, just as the recipe advances, so the notes fill the clip exactly. Two
    // notes of 0.25 s at 22050 make 11026 frames, where rounding their sum would give 11025 and
    // leave the last note one frame too long for the buffer.
    for (const Note& n : notes) total += FrameCount(n.seconds, rate);
    return AudioClip(std::move(name), rate, 1, total, [=] {
        std::vector<float> s(total, 0.0f);
        std::size_t at = 0;
        for (const Note& n : notes) {
            const std::size_t frames = FrameCount(n.seconds, rate);
            // A rest writes nothing and leaves the zeros in place, but its frames still count
            // below.
            if (n.frequency > 0) {
                const float f = n.frequency;
                Render(s, at, frames, rate, wave, env, volume, [f](float) { return f; });
            }
            at += frames;
        }
        return s;
    });
}

namespace {

// The first clip given; the others must match its format.
const AudioClip* FirstClip(const std::vector<const AudioClip*>& clips) {
    for (const AudioClip* c : clips)
        if (c) return c;
    return nullptr;
}

struct Part {
    AudioClip clip;  // a copy: shares the samples, and keeps a lazy part alive until the whole is made
    float gain;
};

// The clips that fit the first one's format, checked now so that the whole's length is known.
std::vector<Part> Parts(const AudioClip& first, const std::vector<const AudioClip*>& clips,
                        const std::vector<float>& gains) {
    std::vector<Part> parts;
    // Gains are looked up by the position in the clips list, so a null or skipped clip does not
    // shift the gains of those after it.
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i] && Compatible(first, *clips[i])) parts.push_back({*clips[i], i < gains.size() ? gains[i] : 1.0f});
    return parts;
}

std::size_t SampleCount(const AudioClip& c) { return c.frames() * static_cast<std::size_t>(std::max(0, c.channels)); }

}  // namespace

AudioClip AudioSynth::Mix(std::string name, const std::vector<const AudioClip*>& clips, const std::vector<float>& gains) {
    const AudioClip* first = FirstClip(clips);
    // With no clip to take a format from, the result is an empty mono clip at the default rate.
    if (!first) return AudioClip(std::move(name), kRate, 1, {});
    std::vector<Part> parts = Parts(*first, clips, gains);
    std::size_t frames = 0;
    // The longest part sets the length; shorter ones add nothing after their end.
    for (const Part& p : parts) frames = std::max(frames, p.clip.frames());
    const std::size_t count = frames * static_cast<std::size_t>(std::max(0, first->channels));
    return AudioClip(std::move(name), first->sampleRate, first->channels, frames, [parts = std::move(parts), count] {
        std::vector<float> out(count, 0.0f);
        for (const Part& p : parts) {
            const std::vector<float>& in = p.clip.samples();
            const std::size_t n = std::min(in.size(), count);
            for (std::size_t k = 0; k < n; ++k) out[k] += in[k] * p.gain;
        }
        // Clamped only once all parts are in: 0.8 + 0.6 - 0.5 gives 0.9, while clamping after each
        // addition would give 0.5.
        for (float& v : out) v = std::clamp(v, -1.0f, 1.0f);
        return out;
    });
}

AudioClip AudioSynth::Concat(std::string name, const std::vector<const AudioClip*>& clips) {
    const AudioClip* first = FirstClip(clips);
    if (!first) return AudioClip(std::move(name), kRate, 1, {});
    std::vector<Part> parts = Parts(*first, clips, {});
    std::size_t frames = 0;
    for (const Part& p : parts) frames += p.clip.frames();
    const std::size_t count = frames * static_cast<std::size_t>(std::max(0, first->channels));
    return AudioClip(std::move(name), first->sampleRate, first->channels, frames, [parts = std::move(parts), count] {
        std::vector<float> out;
        out.reserve(count);
        for (const Part& p : parts) {
            // Whole frames only, so that the length given up front holds.
            const std::vector<float>& in = p.clip.samples();
            // A clip of 5 stereo samples adds 4. The odd one would put the left and right channels
            // of every later part in the wrong places.
            const auto n = static_cast<std::ptrdiff_t>(std::min(in.size(), SampleCount(p.clip)));
            out.insert(out.end(), in.begin(), in.begin() + n);
        }
        return out;
    });
}

float AudioSynth::NoteFrequency(int midiNote) {
    // Twelve semitones double the frequency: note 81 gives 880 Hz and note 57 gives 220 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

}  // namespace engine
