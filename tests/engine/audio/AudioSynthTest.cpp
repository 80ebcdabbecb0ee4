#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSynth.h"

using namespace engine;

namespace {
float Peak(const AudioClip& c, std::size_t from, std::size_t to) {
    float p = 0;
    for (std::size_t i = from; i < std::min(to, c.samples.size()); ++i) p = std::max(p, std::abs(c.samples[i]));
    return p;
}
}  // namespace

TEST(AudioSynth, ToneHasItsLengthVolumeAndEnvelope) {
    AudioClip c = AudioSynth::Tone("beep", 441, 0.5f, Waveform::Sine, Envelope{0.01f, 0, 1, 0.1f}, 0.5f, 22050);
    EXPECT_EQ(c.frames(), 11025u);
    EXPECT_NEAR(c.length(), 0.5f, 1e-6);
    EXPECT_EQ(c.samples.front(), 0);
    EXPECT_NEAR(Peak(c, 2000, 4000), 0.5f, 0.01f);
    EXPECT_LT(std::abs(c.samples.back()), 0.01f);  // released to silence: no click at the end
    EXPECT_EQ(c.name, "beep");
}

TEST(AudioSynth, NotesRestsNoiseMixAndConcat) {
    AudioClip n = AudioSynth::Notes("tune", {{AudioSynth::NoteFrequency(69), 0.1f}, {0, 0.1f}, {880, 0.1f}});
    EXPECT_NEAR(n.length(), 0.3f, 1e-3);
    EXPECT_EQ(Peak(n, n.frames() / 3 + 10, 2 * n.frames() / 3 - 10), 0);  // the rest is silent
    EXPECT_NEAR(AudioSynth::NoteFrequency(81), 880, 1e-2);

    AudioClip a = AudioSynth::Noise("hiss", 0.2f, {}, 0.8f, 3);
    EXPECT_EQ(a.samples, AudioSynth::Noise("hiss", 0.2f, {}, 0.8f, 3).samples);
    EXPECT_LE(Peak(a, 0, a.frames()), 0.8f);

    AudioClip loud = AudioSynth::Tone("a", 200, 0.1f, Waveform::Square, Envelope{0, 0, 1, 0}, 0.9f);
    AudioClip mix = AudioSynth::Mix("m", {&loud, &loud, &a});
    EXPECT_EQ(mix.frames(), a.frames());
    EXPECT_LE(Peak(mix, 0, mix.frames()), 1.0f);  // clipped, never beyond full scale
    AudioClip both = AudioSynth::Concat("c", {&loud, &a});
    EXPECT_EQ(both.frames(), loud.frames() + a.frames());

    AudioClip i16 = AudioClip::FromInt16("i", 8000, 1, loud.ToInt16());
    EXPECT_NEAR(i16.samples[5], loud.samples[5], 1e-4);
}
