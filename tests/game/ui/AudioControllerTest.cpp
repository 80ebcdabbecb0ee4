/*
 * Drives the audio controller inside a full ProgressionScene and checks which clips were played,
 * which sources are muted and what ends up in the stored settings. A test may hand the scene a
 * seeded preference store and a callback that adds controls while the scene is being built,
 * because buttons and toggles count only if they exist at that point. After that the test calls
 * the controller or the control handlers directly. Results come from the recorded play counts, the
 * mute flags and the pictures on the toggles.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progression/ProgressionScene.h"
#include "game/ui/SoundBtn.h"

using namespace engine;
using namespace game;
using Effect = AudioController::EffectType;

namespace {

// The sources are children of the controller's own object, so the name must be that of an existing
// child with an AudioSource on it.
AudioSource* Source(ProgressionScene& s, const char* name) {
    return s.audioController->gameObject().FindChild(name)->GetComponent<AudioSource>();
}

TEST(Audio, EffectsShareOneSourceAndAnUnknownTypeWarnsAndReplays) {
    ProgressionScene s;
    s.audioController->PlayEffectClip(Effect::PlayerGetHurtClip);
    s.audioController->PlayEffectClip(Effect::ComboEnd);
    EXPECT_EQ(Source(s, "EffectAudioSource")->clip->name, "comboEnd") << "the later effect cuts off the earlier";
    // The capture begins only now, so the warning it finds comes from the unknown value below and
    // not from the two valid effects above.
    LogCapture log;
    s.audioController->PlayEffectClip(static_cast<Effect>(7));
    EXPECT_TRUE(log.Contains("No this type: 7"));
    // Two plays of the same clip: one from the ComboEnd call, one from type 7, which leaves the
    // clip on the source as it was and plays it again.
    EXPECT_EQ(s.audio->Count(AudioAction::Play, "EffectAudioSource", "comboEnd"), 2);
    s.audioController->PlayGetCoinSoundEffect();
    EXPECT_EQ(s.audio->Count(AudioAction::Play, "EffectAudioSource", "coin"), 1);
}

TEST(Audio, ButtonsUnderTheCanvasAtCreationClickAndLaterOnesDoNot) {
    ui::Button* early = nullptr;
    ui::Button* hidden = nullptr;
    // The callback runs while the scene is being built, so both buttons are already under the
    // canvas when the controller collects its list.
    ProgressionScene s(nullptr, 1, [&](ProgressionScene& p) {
        early = p.Control(p.canvas, "Early")->AddComponent<ui::Button>();
        GameObject* off = p.Control(p.canvas, "Off");
        hidden = p.Control(off, "Hidden")->AddComponent<ui::Button>();
        // Switched off after its child button was added: the button is then inactive through its
        // parent, and it must still be collected.
        off->SetActive(false);
    });
    ui::Button* late = nullptr;
    s.scene.Build([&] { late = s.Control(s.canvas, "Late")->AddComponent<ui::Button>(); });
    EXPECT_EQ(s.audioController->allBtns.size(), 2u);
    early->onClick.Invoke();
    hidden->onClick.Invoke();
    late->onClick.Invoke();
    // Three buttons are invoked but only two clicks are recorded, since the late one never got the
    // click handler.
    EXPECT_EQ(s.audio->Count(AudioAction::Play, "UIAudioSource", "click"), 2);
}

// One press of a toggle control, wired as the scene wires it: the control's handler first,
// then the controller applies the new value to the sources.
void PressSound(ProgressionScene& s, SoundBtn& b) {
    b.OnSoundBtnClick();
    s.audioController->OnSoundBtnClick();
}
void PressMusic(ProgressionScene& s, SoundBtn& b) {
    b.OnMusicBtnClick();
    s.audioController->OnMusicBtnClick();
}

// A sound and a music toggle that share one "on" and one "off" picture, so comparing picture
// pointers tells the state. Both control pointers stay null until Add has run, which has to happen
// in the scene's build callback.
struct Toggles {
    SoundBtn* sound = nullptr;
    SoundBtn* music = nullptr;
    PicturePtr on = std::make_shared<Picture>("on", 1, 1);
    PicturePtr off = std::make_shared<Picture>("off", 1, 1);
    void Add(ProgressionScene& p) {
        // The first pass makes the sound toggle and the second the music toggle; isSoundEffect is
        // what tells the two components apart.
        for (bool isSound : {true, false}) {
            GameObject* o = p.Control(p.canvas, isSound ? "SoundBtn" : "MusicBtn");
            o->AddComponent<ui::Image>();
            o->AddComponent<ui::Button>();
            SoundBtn* b = o->AddComponent<SoundBtn>();
            b->isSoundEffect = isSound;
            b->soundOnSprite = b->pressedSoundOn = on;
            b->soundOffSprite = b->pressedSoundOff = off;
            (isSound ? sound : music) = b;
        }
    }
    static PicturePtr Shown(SoundBtn* b) { return b->GetComponent<ui::Image>()->picture; }
};

// A restart with either setting stored off starts with that source group muted, as its
// toggle control shows it; the music starts once either way.
TEST(Audio, StoredSettingsApplyFromTheStartAsTheTogglesShowThem) {
    const std::pair<int, int> cases[] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};  // music, sound
    for (auto [music, sound] : cases) {
        SCOPED_TRACE("music " + std::to_string(music) + ", sound " + std::to_string(sound));
        // The store is filled before the scene exists, because the settings have to be in place
        // when the controller and the toggles start up.
        MemoryPrefStore seed;
        seed.SetInt("MusicState", music);
        seed.SetInt("SoundState", sound);
        Toggles t;
        ProgressionScene s(&seed, 1, [&](ProgressionScene& p) { t.Add(p); });
        // Several frames pass before the checks, so music started again in a later frame would
        // show up as a count above 1.
        s.Frames(3);
        EXPECT_EQ(s.audio->Count(AudioAction::Play, "BgAudioSource", "music"), 1);
        EXPECT_EQ(Source(s, "BgAudioSource")->mute, music == 0);
        EXPECT_EQ(Toggles::Shown(t.music), music == 0 ? t.off : t.on);
        EXPECT_EQ(Toggles::Shown(t.sound), sound == 0 ? t.off : t.on);
        EXPECT_EQ(Source(s, "EffectAudioSource")->mute, sound == 0);
        EXPECT_EQ(Source(s, "UIAudioSource")->mute, sound == 0);
    }
}

TEST(Audio, SoundAndMusicTogglesFlipTheirSettingsAndMuteTheirSources) {
    Toggles t;
    ProgressionScene s(nullptr, 1, [&](ProgressionScene& p) { t.Add(p); });
    // Both settings are stored as 1 by hand, so the first press of each toggle has a known value
    // to flip, from 1 to 0.
    s.prefs.SetInt("SoundState", 1);
    s.prefs.SetInt("MusicState", 1);
    EXPECT_EQ(Toggles::Shown(t.sound), t.on);

    PressSound(s, *t.sound);
    EXPECT_EQ(s.prefs.GetInt("SoundState"), 0);
    EXPECT_TRUE(Source(s, "EffectAudioSource")->mute);
    EXPECT_TRUE(Source(s, "UIAudioSource")->mute);
    EXPECT_FALSE(Source(s, "BgAudioSource")->mute) << "the music is not touched";
    EXPECT_EQ(Toggles::Shown(t.sound), t.off);
    // The pressed picture has to follow the setting too, or the button would show the old state
    // while held down.
    EXPECT_EQ(t.sound->GetComponent<ui::Button>()->pressedPicture, t.off);

    PressMusic(s, *t.music);
    EXPECT_TRUE(Source(s, "BgAudioSource")->mute);
    PressMusic(s, *t.music);
    EXPECT_EQ(s.prefs.GetInt("MusicState"), 1);
    EXPECT_FALSE(Source(s, "BgAudioSource")->mute);
    EXPECT_EQ(s.audio->Count(AudioAction::Play, "BgAudioSource", "music"), 1) << "muting never restarts the music";

    PressSound(s, *t.sound);
    EXPECT_FALSE(Source(s, "EffectAudioSource")->mute);
}

TEST(Audio, AnOddStoredSoundStateReadsAsOnAndStaysOnAfterAPress) {
    MemoryPrefStore seed;
    // 5 is neither of the two values a press stores, and it counts as on because it is not 0.
    seed.SetInt("SoundState", 5);
    Toggles t;
    ProgressionScene s(&seed, 1, [&](ProgressionScene& p) { t.Add(p); });
    EXPECT_EQ(Toggles::Shown(t.sound), t.on);
    PressSound(s, *t.sound);
    // The press turns 5 into 1, not 0, so the sources stay audible; it would take one more press
    // to switch the sound off.
    EXPECT_EQ(s.prefs.GetInt("SoundState"), 1);
    EXPECT_FALSE(Source(s, "EffectAudioSource")->mute);
}

}  // namespace
