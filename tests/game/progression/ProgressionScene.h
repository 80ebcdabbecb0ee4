/*
 * Builds a small headless game scene for progression tests and drives it frame by frame. The
 * constructor fills the preferences, points the native bridge at a recording host, builds
 * managers, canvas and audio objects in one Build call, then runs one frame. A test then raises
 * coin or mission events through the stored pointers and reads the outcome from the preferences,
 * the texts, the recorded messages or the audio log. A video reward takes two steps: a button asks
 * the host, and CompleteVideo sends the callback later.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "engine/audio/AudioSynth.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DataController.h"
#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"
#include "game/native/AndroidHost.h"
#include "game/native/Nativebridge.h"
#include "game/progression/MissionManager.h"
#include "game/ui/AudioController.h"
#include "game/ui/LanguageManager.h"

// A host that records analytics and video requests; the test decides when a video completes.
class RecordingHost : public game::AndroidHost {
public:
    // Each entry is the event name, one space and the payload, so a test can compare a whole
    // report as a single string.
    std::vector<std::string> messages;
    int videos = 0;
    void showBannerAd_QEV(bool) override {}
    void showRectAd_QEV(bool) override {}
    void showInterstitialAd_QEV() override {}
    // Counts the request and grants nothing, so a test can play out a viewer who leaves early by
    // simply not calling CompleteVideo.
    void showRewardedVideoAd_QEV() override { ++videos; }
    void showTips_QEV(const std::string&) override {}
    bool isEnglish_QEV() override { return true; }
    void postMessage_QEV(const std::string& e, const std::string& p) override { messages.push_back(e + " " + p); }
    void rateApp() override {}
};

// The game's hubs, the mission manager with its box, and the audio controller with its three
// sources, on a headless scene. `seed` prefs to continue an earlier start.
struct ProgressionScene : GameFixture {
    RecordingHost host;
    game::DataController* data = nullptr;
    game::GameMessager* gameHub = nullptr;
    game::MissionManager* missions = nullptr;
    game::AudioController* audioController = nullptr;
    engine::ui::Text* missionText = nullptr;
    engine::ui::Text* missionNum = nullptr;
    engine::ui::Image* bar = nullptr;
    engine::ui::Image* popUp = nullptr;
    engine::GameObject* canvas = nullptr;

    // `before` adds controls under the canvas ahead of the audio controller's creation.
    explicit ProgressionScene(const engine::MemoryPrefStore* seed = nullptr, std::uint64_t randomSeed = 1,
                              const std::function<void(ProgressionScene&)>& before = {}) {
        // The earlier store is copied before any component exists, so start-up code finds it as
        // saved progress.
        if (seed) prefs = *seed;
        scene.random.Seed(randomSeed);
        // The host pointer is static and aims at a member of this scene, so each new scene has to
        // set it again before Init and before anything reports.
        game::Nativebridge::host = &host;
        game::Nativebridge::startPlatform = game::Nativebridge::Platforms::ANDROID;
        game::Nativebridge::Instance()->Init();
        scene.Build([&] {
            engine::GameObject* m = scene.CreateObject("Managers");
            data = m->AddComponent<game::DataController>();
            gameHub = m->AddComponent<game::GameMessager>();
            m->AddComponent<game::UIMessager>();
            canvas = scene.CreateObject("Canvas");
            canvas->AddComponent<engine::ui::Canvas>();
            missionText = Control(canvas, "MissionContentTxt")->AddComponent<engine::ui::Text>();
            missionNum = Control(canvas, "MissionNumTxt")->AddComponent<engine::ui::Text>();
            bar = Control(canvas, "MissionBar")->AddComponent<engine::ui::Image>();
            bar->type = engine::ui::Image::Type::Filled;
            popUp = Control(canvas, "MissionCompletedPopUp")->AddComponent<engine::ui::Image>();
            popUp->gameObject().SetActive(false);
            missions = m->AddComponent<game::MissionManager>();
            missions->missionContent = missionText;
            missions->missionNumText = missionNum;
            missions->missionBar = bar;
            missions->missionCompletedPopUp = popUp;

            // The mission fields are wired by now, so the hook may use `missions` and `canvas`,
            // but `audioController` is still null.
            if (before) before(*this);
            engine::GameObject* audio = scene.CreateObject("AudioController", canvas);
            // The sources are in place before the controller joins their parent. Their names also
            // identify them in the audio log, where tests count plays per source.
            for (const char* name : {"BgAudioSource", "EffectAudioSource", "UIAudioSource"})
                scene.CreateObject(name, audio)->AddComponent<engine::AudioSource>();
            audioController = audio->AddComponent<game::AudioController>();
            // All clips share the same tone arguments, so only the name tells them apart when a
            // test counts plays, as with "reward".
            auto clip = [](const char* name) {
                return std::make_shared<const engine::AudioClip>(engine::AudioSynth::Tone(name, 440, 0.1f));
            };
            audioController->bgAudio = clip("music");
            audioController->btnClickSoundEffect = clip("click");
            audioController->getCoinSoundEffect = clip("coin");
            audioController->playerGetHurtClip = clip("hurt");
            audioController->policeCarCrashClip = clip("crash");
            audioController->addCoinAfterVideo = clip("reward");
            audioController->comboStart = clip("comboStart");
            audioController->comboEnd = clip("comboEnd");
            audioController->missionCompleted = clip("missionCompleted");
        });
        Frame();
    }

    engine::GameObject* Control(engine::GameObject* parent, const char* name) {
        engine::GameObject* o = scene.CreateObject(name, parent);
        o->AddComponent<engine::ui::RectTransform>();
        return o;
    }
    int Coins() const { return prefs.GetInt("CoinsNum"); }
    // Runs 60 frames per second of game time. Adding 0.5 before the cast rounds to the nearest
    // frame, so a product just under a whole number does not lose one: 0.45 s gives 27 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // The host reports a watched video.
    void CompleteVideo() { scene.SendMessage("Nativebridge", "Callback_RewardAd"); }
};
