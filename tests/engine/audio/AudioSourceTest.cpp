/*
 * Drives audio sources through a scene whose audio system holds a silent backend, and reads back
 * the events that backend records in place of sound. The fixture gives the backend to the scene
 * but keeps a pointer to it, so a test can compare what a source was told with what was recorded.
 * Play is recorded at once, while a changed field such as mute waits for a scene step, so the
 * tests step between such a change and its check. The last fixture test needs no sound at all,
 * only the event window and the counts.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto b = std::make_unique<SilentAudioBackend>();
        // Taken before the move below, which leaves b empty; the scene owns the backend from then
        // on, so the pointer is good only while the scene lives.
        silent = b.get();
        scene.AddSystem<AudioSystem>(scene, std::move(b));
    }
    AudioSource* MakeSource(const std::string& name) {
        return scene.CreateObject(name)->AddComponent<AudioSource>();
    }
    static std::shared_ptr<const AudioClip> Clip(const std::string& name, float seconds) {
        return std::make_shared<const AudioClip>(AudioSynth::Tone(name, 440, seconds));
    }

    Scene scene;
    SilentAudioBackend* silent = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, RecordsPlayStopOneShotAndMuteWithNames) {
    AudioSource* fx = MakeSource("EffectAudioSource");
    fx->clip = Clip("hurt", 0.5f);
    scene.Step(0.1f);
    fx->Play();
    fx->PlayOneShot(Clip("coin", 0.2f));
    fx->mute = true;
    scene.Step(0.1f);  // a field change reaches the backend by the end of the frame
    fx->Stop();

    // One step ran before Play, so it carries frame 1; the mute was set in frame 1 too but is
    // noticed in the second step, so it carries 2.
    const auto& ev = silent->Events();
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].source, "EffectAudioSource");
    EXPECT_EQ(ev[0].clip, "hurt");
    EXPECT_EQ(ev[0].action, AudioAction::Play);
    EXPECT_EQ(ev[0].frame, 1);
    EXPECT_EQ(ev[1].action, AudioAction::OneShot);
    EXPECT_EQ(ev[1].clip, "coin");
    EXPECT_EQ(ev[2].action, AudioAction::Mute);
    EXPECT_EQ(ev[2].frame, 2);
    EXPECT_EQ(ev[3].action, AudioAction::Stop);
    EXPECT_STREQ(ToString(ev[3].action), "stop");
}

TEST_F(AudioSourceTest, MuteSurvivesPlayAndKeepsTheSoundGoing) {
    AudioSource* music = MakeSource("BgAudioSource");
    music->clip = Clip("music", 1);
    music->loop = true;
    music->mute = true;
    music->Play();
    EXPECT_TRUE(silent->Events().back().muted);
    music->Play();
    EXPECT_TRUE(silent->Events().back().muted);
    // 120 steps of 1/60 s are two seconds, twice the clip's length, so only the loop can keep it
    // playing.
    for (int i = 0; i < 120; ++i) scene.Step(1 / 60.0f);
    EXPECT_TRUE(music->isPlaying());  // looped and muted, still playing
    music->mute = false;
    scene.Step(1 / 60.0f);
    EXPECT_EQ(silent->Count(AudioAction::Unmute, "BgAudioSource"), 1);
    EXPECT_EQ(silent->Count(AudioAction::Stop), 0);
}

TEST_F(AudioSourceTest, PlayingFollowsClipLengthInRealTimeAndANewClipCutsTheOldOne) {
    AudioSource* fx = MakeSource("EffectAudioSource");
    fx->clip = Clip("long", 1.0f);
    scene.Step(1 / 60.0f);
    fx->Play();
    fx->clip = Clip("short", 0.25f);
    fx->Play();  // same frame: only the later one is heard
    scene.time.timeScale = 0;  // sound runs on real time
    // 12 steps make 0.2 s, inside the 0.25 s clip; 6 more make 0.3 s, past it but far short of the
    // 1 s clip that was cut.
    for (int i = 0; i < 12; ++i) scene.Step(1 / 60.0f);
    EXPECT_TRUE(fx->isPlaying());
    for (int i = 0; i < 6; ++i) scene.Step(1 / 60.0f);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(silent->Count(AudioAction::Play), 2);
}

TEST_F(AudioSourceTest, PlayOnCreateAndDisablingStops) {
    // Fields set inside Build are in place when playOnCreate is looked at: the source plays as
    // soon as Build returns, without a step.
    scene.Build([&] {
        AudioSource* s = MakeSource("Auto");
        s->clip = Clip("loop", 1);
        s->loop = true;
        s->playOnCreate = true;
    });
    auto* s = scene.Find("Auto")->GetComponent<AudioSource>();
    EXPECT_TRUE(s->isPlaying());
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // an inactive source stays quiet
    EXPECT_EQ(silent->Count(AudioAction::Play, "Auto"), 1);
    EXPECT_FALSE(MakeSource("Default")->playOnCreate);
}

TEST(AudioSourceNoSystem, DoesNothing) {
    Scene scene;
    auto* s = scene.CreateObject("Lonely")->AddComponent<AudioSource>();
    s->clip = std::make_shared<const AudioClip>(AudioSynth::Tone("t", 440, 0.1f));
    s->Play();
    s->PlayOneShot(s->clip);
    s->mute = true;
    scene.Step(0.1f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

// A run of any length: the events kept stay a window of the latest, the counts stay whole.
TEST_F(AudioSourceTest, ALongRunKeepsTheLatestEventsAndCountsThemAll) {
    AudioSource* fx = MakeSource("EffectAudioSource");
    auto coin = Clip("coin", 0.1f), hurt = Clip("hurt", 0.1f);
    const int plays = static_cast<int>(SilentAudioBackend::kEventWindow) * 3;
    for (int i = 0; i < plays; ++i) {
        fx->PlayOneShot(i % 2 ? hurt : coin);
        if (i % 100 == 0) scene.Step(1 / 60.0f);
    }
    fx->Stop();
    EXPECT_EQ(silent->Events().size(), SilentAudioBackend::kEventWindow);
    EXPECT_EQ(silent->Events().back().action, AudioAction::Stop);
    // With a window of W the one-shots are numbered 0 to 3W-1 and the stop is 3W, so the oldest
    // kept is 2W+1, an odd number and so a hurt.
    EXPECT_EQ(silent->Events().front().clip, "hurt") << "the oldest kept is the one after the last dropped";
    EXPECT_EQ(silent->Count(AudioAction::OneShot), plays);
    EXPECT_EQ(silent->Count(AudioAction::OneShot, "EffectAudioSource", "coin"), plays / 2);
    EXPECT_EQ(silent->Count(AudioAction::Stop, "EffectAudioSource"), 1);
    silent->ClearEvents();
    EXPECT_EQ(silent->Count(AudioAction::OneShot), 0);
}
