/*
 * Plays clips through the SDL mixer backend on SDL's dummy driver, so no sound hardware is needed.
 * SDL takes the driver name from the environment when audio is opened, so each test sets the
 * variable before it constructs a backend. The variable belongs to the whole process and is
 * removed again at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using namespace engine;

TEST(SdlMixerAudioBackend, PlaysASynthesisedClipOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log;
    Scene scene;
    auto backend = std::make_unique<SdlMixerAudioBackend>();
    // The backend is questioned before it is moved into the audio system, which leaves this
    // pointer null.
    ASSERT_TRUE(backend->IsOpen());
    EXPECT_EQ(backend->DriverName(), "dummy");
    scene.AddSystem<AudioSystem>(scene, std::move(backend));

    auto* src = scene.CreateObject("EffectAudioSource")->AddComponent<AudioSource>();
    auto other = scene.CreateObject("UIAudioSource")->AddComponent<AudioSource>();
    src->clip = std::make_shared<const AudioClip>(AudioSynth::Sweep("whoosh", 200, 800, 0.5f));
    src->loop = true;
    EXPECT_FALSE(src->clip->made());
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(src->clip->made());  // made on its first play, to be converted for the device
    auto hit = std::make_shared<const AudioClip>(AudioSynth::Noise("hit", 0.1f));
    src->PlayOneShot(hit);
    EXPECT_TRUE(hit->made());
    // Both sources now hold the same clip, so stopping src below must end only its own playback.
    other->clip = src->clip;  // one converted chunk serves both
    other->Play();
    src->mute = true;
    scene.Step(1 / 60.0f);
    EXPECT_TRUE(src->isPlaying());  // muted, not stopped
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(other->isPlaying());
    // The capture has been running since before the backend was constructed, so a message logged
    // anywhere along the way fails the test.
    EXPECT_TRUE(log.Entries().empty());
    unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlMixerAudioBackend, FallsBackToTheDummyDriverWhenTheDeviceFails) {
    // No SDL driver has this name, so the first attempt to open fails and the backend has to try
    // again with the dummy driver.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlMixerAudioBackend backend;
        EXPECT_TRUE(backend.IsOpen());
        EXPECT_EQ(backend.DriverName(), "dummy");
    }
    // The inner block has already destroyed the backend, so the variable changes with no device
    // open.
    unsetenv("SDL_AUDIODRIVER");
}
