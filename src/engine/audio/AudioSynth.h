#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw };

// Loudness over a sound's life: rise over `attack`, fall to `sustain` over `decay`, and fade to
// silence over the last `release` seconds. All in seconds except sustain (0..1).
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

// One note of a melody; frequency 0 is a rest.
struct Note {
    float frequency = 0;
    float seconds = 0.25f;
};

// Builds mono clips in code: the game's music loop and effect sounds are made from these.
// The same arguments always give the same samples. Every clip's length is known at once and its
// samples are made when first read; a mix or sequence holds its parts until then.
class AudioSynth {
public:
    static constexpr int kRate = 22050;

    static AudioClip Tone(std::string name, float frequency, float seconds, Waveform wave = Waveform::Sine,
                          const Envelope& env = {}, float volume = 0.5f, int sampleRate = kRate);
    // A tone whose pitch glides from `fromHz` to `toHz` (exponentially, as the ear hears it).
    static AudioClip Sweep(std::string name, float fromHz, float toHz, float seconds, Waveform wave = Waveform::Sine,
                           const Envelope& env = {}, float volume = 0.5f, int sampleRate = kRate);
    static AudioClip Noise(std::string name, float seconds, const Envelope& env = {}, float volume = 0.5f,
                           std::uint32_t seed = 1, int sampleRate = kRate);
    // Each note with its own envelope, one after the other.
    static AudioClip Notes(std::string name, const std::vector<Note>& notes, Waveform wave = Waveform::Square,
                           const Envelope& env = {}, float volume = 0.4f, int sampleRate = kRate);
    // Clips laid over one another (summed with `gains`, default 1 each, clipped to -1..1), or one
    // after another. Clips with another rate or channel count than the first are skipped with a warning.
    static AudioClip Mix(std::string name, const std::vector<const AudioClip*>& clips, const std::vector<float>& gains = {});
    static AudioClip Concat(std::string name, const std::vector<const AudioClip*>& clips);

    static float NoteFrequency(int midiNote);  // 69 = A4 = 440 Hz
    static float EnvelopeGain(const Envelope& env, float t, float seconds);
};

}  // namespace engine
