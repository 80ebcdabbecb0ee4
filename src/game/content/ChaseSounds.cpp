#include "game/content/ChaseSounds.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/audio/AudioSynth.h"

namespace game {

using namespace engine;

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Siren: the pitch swings between kSirenLow and kSirenHigh once per loop. The mean pitch times
// the loop length is a whole number of cycles, and the swing integrates to nothing over the
// loop, so the phase at the end meets the start exactly: no click at the seam.
constexpr float kSirenSeconds = 2.0f;
constexpr double kSirenLow = 460, kSirenHigh = 760;
constexpr float kSirenVolume = 0.45f;

// One-pole low-pass: `keep` near 1 keeps only the low rumble.
void LowPass(std::vector<float>& s, float keep) {
    float y = 0;
    for (float& v : s) v = y = y * keep + v * (1 - keep);
}
// Holding each value for a few samples turns hiss into grit.
void Coarsen(std::vector<float>& s, int hold) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if (i % static_cast<std::size_t>(hold) != 0) s[i] = s[i - i % static_cast<std::size_t>(hold)];
}
void Gain(std::vector<float>& s, float g) {
    for (float& v : s) v *= g;
}

std::shared_ptr<const AudioClip> Share(AudioClip clip) { return std::make_shared<const AudioClip>(std::move(clip)); }

}  // namespace

std::shared_ptr<const AudioClip> SirenClip() {
    constexpr int rate = AudioSynth::kRate;
    const auto frames = static_cast<std::size_t>(std::lround(kSirenSeconds * rate));
    return Share(AudioClip("siren", rate, 1, frames, [frames] {
        const double mean = std::round((kSirenLow + kSirenHigh) * 0.5 * kSirenSeconds) / kSirenSeconds;
        const double swing = (kSirenHigh - kSirenLow) * 0.5;
        std::vector<float> s(frames);
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double w = kTwoPi * t / kSirenSeconds;
            // The phase in closed form: the integral of mean - swing * cos(w).
            const double phase = kTwoPi * (mean * t - swing * kSirenSeconds / kTwoPi * std::sin(w));
            const double v = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
            s[i] = static_cast<float>(v / 1.4 * kSirenVolume);
        }
        return s;
    }));
}

std::shared_ptr<const AudioClip> PoliceCrashClip() {
    AudioClip boom = AudioSynth::Sweep("boom", 150, 38, 0.75f, Waveform::Sine, {0.002f, 0.2f, 0.45f, 0.4f}, 0.9f);
    AudioClip rumble = AudioSynth::Noise("rumble", 0.8f, {0.002f, 0.25f, 0.35f, 0.45f}, 1.0f, 11);
    rumble = rumble.Then([](std::vector<float>& s) {
        LowPass(s, 0.93f);
        Gain(s, 3.5f);
    });
    AudioClip crunch = AudioSynth::Noise("crunch", 0.22f, {0.001f, 0.06f, 0.35f, 0.1f}, 0.55f, 5);
    crunch = crunch.Then([](std::vector<float>& s) { Coarsen(s, 5); });
    // Struck panels: two clashing square tones, just after the impact.
    const Envelope clang{0.001f, 0.05f, 0.2f, 0.06f};
    AudioClip panelA = AudioSynth::Notes("panelA", {{0, 0.02f}, {330, 0.16f}}, Waveform::Square, clang, 0.16f);
    AudioClip panelB = AudioSynth::Notes("panelB", {{0, 0.05f}, {467, 0.14f}}, Waveform::Square, clang, 0.12f);
    const Envelope tick{0.001f, 0.01f, 0.3f, 0.02f};
    AudioClip debris = AudioSynth::Notes(
        "debris", {{0, 0.2f}, {2100, 0.035f}, {0, 0.08f}, {1650, 0.035f}, {0, 0.12f}, {2500, 0.03f}, {0, 0.09f}, {1900, 0.03f}},
        Waveform::Triangle, tick, 0.18f);
    AudioClip crash = AudioSynth::Mix("policeCarCrash", {&boom, &rumble, &crunch, &panelA, &panelB, &debris},
                                      {0.7f, 0.6f, 0.7f, 1, 1, 1});
    // A soft clip rounds the peaks of the mix instead of cutting them flat.
    return Share(crash.Then([](std::vector<float>& s) {
        for (float& v : s) v = std::tanh(v * 1.3f) * 0.85f;
    }));
}

}  // namespace game
