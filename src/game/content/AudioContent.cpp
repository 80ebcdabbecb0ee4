/*
 * Synthesises the game's music and sound effects in code and wires them to an audio controller
 * with three sources. BuildAudio creates the controller's object and its child sources first, then
 * adds the AudioController component and passes it to SetClips, which fills its clip fields. The
 * sources get only a loop flag and a volume here; no clip is assigned to them.
 */
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/content/ChaseSounds.h"
#include "game/content/ProgressionContent.h"
#include "game/content/SceneContent.h"
#include "game/ui/AudioController.h"

namespace game {

using namespace engine;

namespace {

using Clip = std::shared_ptr<const AudioClip>;
// Moves the finished clip into shared, read-only ownership.
Clip Share(AudioClip clip) { return std::make_shared<const AudioClip>(std::move(clip)); }
float N(int midi) { return AudioSynth::NoteFrequency(midi); }

constexpr float kBeat = 0.25f;  // seconds per eighth note of the music loop
constexpr float kMusicVolume = 0.45f;
constexpr float kEffectVolume = 0.8f;

// A driving eight-bar loop: a square-wave lead over a triangle bass.
Clip MusicLoop() {
    // The lead has 32 notes of 0.25 s, so it lasts 8 s; the bass must come to the same length for
    // both voices to wrap together.
    const int lead[] = {64, 67, 71, 67, 72, 71, 67, 64, 62, 66, 69, 66, 71, 69, 66, 62,
                        60, 64, 67, 64, 69, 67, 64, 60, 62, 66, 69, 72, 71, 69, 66, 0};
    // One pitch per bar, struck four times below: 8 x 4 x 0.25 s = 8 s, matching the lead.
    const int bass[] = {40, 40, 38, 38, 36, 36, 38, 38};
    std::vector<Note> leadNotes, bassNotes;
    // A 0 in the table is not a pitch: it skips the note lookup and gives a frequency of 0, as in
    // the last slot of the lead.
    for (int n : lead) leadNotes.push_back({n ? N(n) : 0.0f, kBeat});
    for (int n : bass)
        for (int i = 0; i < 4; ++i) bassNotes.push_back({N(n), kBeat});
    const Envelope pluck{0.005f, 0.08f, 0.5f, 0.04f};
    AudioClip a = AudioSynth::Notes("musicLead", leadNotes, Waveform::Square, pluck, 0.22f);
    AudioClip b = AudioSynth::Notes("musicBass", bassNotes, Waveform::Triangle, pluck, 0.5f);
    return Share(AudioSynth::Mix("music", {&a, &b}));
}

void AddSource(Scene& scene, GameObject* parent, const char* name, bool loop, float volume) {
    auto* s = scene.CreateObject(name, parent)->AddComponent<AudioSource>();
    s->loop = loop;
    s->volume = volume;
}

void SetClips(AudioController& a) {
    const Envelope quick{0.002f, 0.03f, 0.6f, 0.03f};
    a.bgAudio = MusicLoop();
    a.btnClickSoundEffect = Share(AudioSynth::Tone("click", 1400, 0.045f, Waveform::Square, quick, 0.25f));
    // Each pair is a frequency and its seconds: 0.06 + 0.16 gives a coin sound of 0.22 s.
    a.getCoinSoundEffect = Share(AudioSynth::Notes("coin", {{N(83), 0.06f}, {N(88), 0.16f}}, Waveform::Square, quick, 0.3f));
    a.playerGetHurtClip = Share(AudioSynth::Sweep("hurt", 420, 110, 0.32f, Waveform::Saw, {0.005f, 0.1f, 0.6f, 0.1f}));
    a.policeCarCrashClip = PoliceCrashClip();
    a.addCoinAfterVideo = Share(AudioSynth::Notes(
        "reward", {{N(72), 0.08f}, {N(76), 0.08f}, {N(79), 0.08f}, {N(84), 0.3f}}, Waveform::Square, quick, 0.3f));
    a.comboStart = Share(AudioSynth::Sweep("comboStart", 300, 1300, 0.4f, Waveform::Square, quick, 0.3f));
    a.comboEnd = Share(AudioSynth::Sweep("comboEnd", 1000, 240, 0.4f, Waveform::Triangle, quick, 0.4f));
    a.missionCompleted = Share(AudioSynth::Notes(
        "missionCompleted", {{N(67), 0.12f}, {N(72), 0.12f}, {N(76), 0.12f}, {N(79), 0.24f}, {N(76), 0.1f}, {N(79), 0.4f}},
        Waveform::Square, quick, 0.3f));
}

}  // namespace

void BuildAudio(SceneContent& c) {
    // Under the canvas, so that every button of the screens clicks.
    GameObject* parent = c.screens.canvas ? c.screens.canvas : c.managers;
    // Without a canvas the controller hangs under the managers object instead.
    GameObject* o = c.scene.CreateObject("AudioController", parent);
    AddSource(c.scene, o, "BgAudioSource", true, kMusicVolume);
    AddSource(c.scene, o, "EffectAudioSource", false, kEffectVolume);
    AddSource(c.scene, o, "UIAudioSource", false, kEffectVolume);
    SetClips(*o->AddComponent<AudioController>());
}

}  // namespace game
