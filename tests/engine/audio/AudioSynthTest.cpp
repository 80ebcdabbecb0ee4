/*
 * Measures generated clips by length, peak level and exact sample values. A clip made by a recipe
 * knows its frame count from the start and produces its samples on the first samples() call. The
 * tests of lazy clips therefore check lengths and made() first and read samples last, because the
 * reading itself changes what made() returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/AudioSynth.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
// Largest absolute value in the half-open range from..to, with to cut back to the end of the clip.
// It counts samples, not frames, and the two agree only for one channel. An empty range gives 0,
// so a result of 0 proves silence only when the range lies inside the clip.
float Peak(const AudioClip& c, std::size_t from, std::size_t to) {
    float p = 0;
    for (std::size_t i = from; i < std::min(to, c.samples().size()); ++i) p = std::max(p, std::abs(c.samples()[i]));
    return p;
}
}  // namespace

TEST(AudioSynth, ToneHasItsLengthVolumeAndEnvelope) {
    AudioClip c = AudioSynth::Tone("beep", 441, 0.5f, Waveform::Sine, Envelope{0.01f, 0, 1, 0.1f}, 0.5f, 22050);
    EXPECT_EQ(c.frames(), 11025u);
    EXPECT_NEAR(c.length(), 0.5f, 1e-6);
    EXPECT_EQ(c.samples().front(), 0);
    // At 22050 Hz these samples span about 0.09 to 0.18 s, after the 0.01 s rise and before the
    // last 0.1 s fade, so the peak is the plain volume.
    EXPECT_NEAR(Peak(c, 2000, 4000), 0.5f, 0.01f);
    EXPECT_LT(std::abs(c.samples().back()), 0.01f);  // released to silence: no click at the end
    EXPECT_EQ(c.name, "beep");
}

TEST(AudioSynth, NotesRestsNoiseMixAndConcat) {
    AudioClip n = AudioSynth::Notes("tune", {{AudioSynth::NoteFrequency(69), 0.1f}, {0, 0.1f}, {880, 0.1f}});
    EXPECT_NEAR(n.length(), 0.3f, 1e-3);
    // A frequency of 0 makes a rest, here the middle third of the tune. Ten samples are left out
    // at each side so that rounding at the note borders cannot bring a neighbour in.
    EXPECT_EQ(Peak(n, n.frames() / 3 + 10, 2 * n.frames() / 3 - 10), 0);  // the rest is silent
    EXPECT_NEAR(AudioSynth::NoteFrequency(81), 880, 1e-2);

    AudioClip a = AudioSynth::Noise("hiss", 0.2f, {}, 0.8f, 3);
    // Equal arguments must give identical noise, so it cannot depend on random state shared
    // between calls.
    EXPECT_EQ(a.samples(), AudioSynth::Noise("hiss", 0.2f, {}, 0.8f, 3).samples());
    EXPECT_LE(Peak(a, 0, a.frames()), 0.8f);

    AudioClip loud = AudioSynth::Tone("a", 200, 0.1f, Waveform::Square, Envelope{0, 0, 1, 0}, 0.9f);
    // Two equal squares at 0.9 add up to 1.8 at a gain of 1, which forces the clipping. The mix
    // lasts as long as its longest part, the 0.2 s noise.
    AudioClip mix = AudioSynth::Mix("m", {&loud, &loud, &a});
    EXPECT_EQ(mix.frames(), a.frames());
    EXPECT_LE(Peak(mix, 0, mix.frames()), 1.0f);  // clipped, never beyond full scale
    AudioClip both = AudioSynth::Concat("c", {&loud, &a});
    EXPECT_EQ(both.frames(), loud.frames() + a.frames());

    // Only a sample value is compared, so the rate given here has no effect. One 16-bit step is
    // about 0.00003, well within the tolerance.
    AudioClip i16 = AudioClip::FromInt16("i", 8000, 1, loud.ToInt16());
    EXPECT_NEAR(i16.samples()[5], loud.samples()[5], 1e-4);
}

// Every clip knows its length before it is made; reading the samples makes them, once, and the
// mix of lazy parts is the same as the mix of parts already made.
TEST(AudioClip, LazyClipsKnowTheirLengthAndMatchTheMadeOnes) {
    const Envelope env{0.01f, 0.02f, 0.6f, 0.05f};
    // Called twice below, so that reading one set for the expected values leaves the other set
    // unmade.
    const auto make = [&] {
        AudioClip tone = AudioSynth::Tone("t", 330, 0.2f, Waveform::Triangle, env);
        AudioClip sweep = AudioSynth::Sweep("s", 900, 200, 0.15f, Waveform::Saw, env);
        // Then adds the halving to the recipe without running it: this clip is still expected to
        // be unmade further down.
        AudioClip hiss = AudioSynth::Noise("n", 0.1f, env, 0.7f, 9).Then([](std::vector<float>& s) {
            for (float& v : s) v *= 0.5f;
        });
        AudioClip notes = AudioSynth::Notes("m", {{440, 0.05f}, {0, 0.03f}, {660, 0.07f}});
        return std::vector<AudioClip>{tone, sweep, hiss, notes};
    };
    std::vector<AudioClip> lazy = make();
    std::vector<AudioClip> made;
    std::vector<const AudioClip*> lazyParts, madeParts;
    // Reading samples() runs each recipe here, and the new clip is built from the finished
    // samples.
    for (const AudioClip& c : make()) made.emplace_back(c.name, c.sampleRate, c.channels, c.samples());
    // The pointers are taken once both vectors have their final size, since growth would move the
    // clips and leave the pointers dangling.
    for (std::size_t i = 0; i < lazy.size(); ++i) {
        lazyParts.push_back(&lazy[i]);
        madeParts.push_back(&made[i]);
    }
    // Gains belong to parts by position: the tone is halved and the noise doubled. The 0.2 s tone
    // is the longest part and sets the length of the mix.
    const AudioClip mix = AudioSynth::Mix("mix", lazyParts, {0.5f, 1, 2, 1});
    const AudioClip seq = AudioSynth::Concat("seq", lazyParts);
    EXPECT_EQ(mix.frames(), lazy[0].frames());
    EXPECT_EQ(seq.frames(), lazy[0].frames() + lazy[1].frames() + lazy[2].frames() + lazy[3].frames());
    for (const AudioClip& c : lazy) EXPECT_FALSE(c.made()) << c.name;
    EXPECT_FALSE(mix.made());

    EXPECT_EQ(mix.samples(), AudioSynth::Mix("mix", madeParts, {0.5f, 1, 2, 1}).samples());
    EXPECT_EQ(seq.samples(), AudioSynth::Concat("seq", madeParts).samples());
    EXPECT_TRUE(mix.made());
    for (std::size_t i = 0; i < lazy.size(); ++i) {
        EXPECT_EQ(lazy[i].samples().size(), lazy[i].frames()) << lazy[i].name;
        EXPECT_EQ(lazy[i].samples(), made[i].samples()) << lazy[i].name;
    }
}

TEST(AudioClip, TheRecipeRunsOnceAcrossThreadsAndKeepsToTheLengthGiven) {
    // The count is atomic so that it would stay right even if several threads ran the recipe. A
    // recipe returns samples for all channels together: 100 frames of 2 channels are 200 values.
    std::atomic<int> runs{0};
    const AudioClip clip("c", 8000, 2, 100, [&runs] {
        ++runs;
        return std::vector<float>(200, 0.25f);
    });
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) readers.emplace_back([&clip] { EXPECT_EQ(clip.samples().size(), 200u); });
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(runs, 1);

    // The capture starts before the first read, because a wrong length shows only when the recipe
    // runs.
    LogCapture log;
    const AudioClip shortOne("short", 8000, 2, 100, [] { return std::vector<float>(150, 0.25f); });
    ASSERT_EQ(shortOne.samples().size(), 200u);  // padded with silence to the length sources were told
    // The recipe returns 150 of the 200 samples, so index 149 is its last value and 150 the first
    // of the padding.
    EXPECT_EQ(shortOne.samples()[149], 0.25f);
    EXPECT_EQ(shortOne.samples()[150], 0.0f);
    EXPECT_TRUE(log.Contains("A clip's recipe made another length than it was given: short"));
}
