// The game stands still while something covers it: the pause dialog, a rewarded video, a
// full-screen ad, the rating prompt. The whole game scene with the desktop host as a window has it
// (its full-screen ad stays until it is closed), in both modes, every kind of mover out.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../game/GameFixture.h"
#include "app/DesktopHost.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathHelpers.h"
#include "engine/ui/UiSystem.h"
#include "game/content/GameScene.h"
#include "game/core/DataController.h"
#include "game/core/GameMessager.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/Rotor.h"
#include "game/enemies/SirenAudio.h"
#include "game/native/Nativebridge.h"
#include "game/player/PlayerManager.h"
#include "game/player/SteeringWheel.h"
#include "game/ui/UIManager.h"
#include "game/world/PoolManager.h"

namespace {

using namespace engine;
using DC = game::DataController;
using game::EnemyManager;

struct Pose {
    std::string name;
    Vec3 pos;
    Quat rot;
    // Within rounding: re-aiming a car along its own heading may move its last float bit.
    bool operator==(const Pose& o) const {
        return name == o.name && math::Distance(pos, o.pos) < 1e-5f && math::Angle(rot, o.rot) < 1e-3f;
    }
    bool operator!=(const Pose& o) const { return !(*this == o); }
};
void PrintTo(const Pose& p, std::ostream* os) {
    *os << p.name << " at (" << p.pos.x << ", " << p.pos.y << ", " << p.pos.z << ") turned (" << p.rot.w << ", "
        << p.rot.x << ", " << p.rot.y << ", " << p.rot.z << ")";
}

// The game's scene with the desktop host as the window has it, and a long video.
struct HostedGame {
    GameFixture f;
    app::DesktopHost* host = nullptr;

    HostedGame() {
        host = &f.scene.AddSystem<app::DesktopHost>(f.scene, app::VideoBehaviour{app::VideoBehaviour::Kind::Timed, 60},
                                                    nullptr, false);
        game::Nativebridge::host = host;
        f.prefs.SetString("LastLogIn", "19700101");  // started earlier today: no daily bonus
        game::BuildGameScene(f.scene);
        f.Frames(3);
    }
    GameObject* Find(const std::string& name) { return f.scene.FindAny(name); }
    // Press on the centre of a shown control and release on the next frame, through hit testing.
    void Tap(const std::string& name) {
        GameObject* o = Find(name);
        ASSERT_TRUE(o && ui::IsShown(*o)) << name;
        const Vec2 at = ui::ScreenRectOf(*o).center();
        f.scene.input.PointerPress(at);
        f.Frame();
        f.scene.input.PointerRelease(at);
        f.Frame();
    }
    void Back() {
        f.scene.input.KeyPress(Key::Escape);
        f.Frame();
        f.scene.input.KeyRelease(Key::Escape);
        f.Frame();
    }
    void Seconds(float s) { f.Frames(static_cast<int>(s * 60 + 0.5f)); }

    game::PoolManager& pools() { return *game::PoolManager::Instance(); }
    // Every kind of mover on the field: the player car, police cars of both sizes, a missile and
    // the helicopter near the car, and the coins, whose faces spin.
    void FillTheField(DC::GameMode mode) {
        const Vec3 car = game::PlayerManager::Instance()->GetPlayer()->transform().position();
        EnemyManager& m = *EnemyManager::Instance();
        if (mode == DC::GameMode::LoopDrive) {
            // On their traces, circling from the first frame.
            pools().SpawnFromPool(EnemyManager::kSmallTag, {0, 0, m.outerTraceRadius - 0.05f}, math::Identity());
            pools().SpawnFromPool(EnemyManager::kBigTag, {0, 0, -(m.innerTraceRadius - 0.05f)}, math::Identity());
        } else {
            pools().SpawnFromPool(EnemyManager::kBigTag, car + Vec3(-4, 0, -6), math::Identity());
        }
        pools().SpawnFromPool(EnemyManager::kMissileTag, car + Vec3(6, 0, -8), math::Identity());
        pools().SpawnFromPool(EnemyManager::kHelicopterTag, car + Vec3(-6, 0, -8), math::Identity());
        // The stick held to the right: the car is turning as well as driving.
        if (auto* wheel = game::SteeringWheel::Instance()) wheel->joyStickDir = Vec3(1, 0, 0);
    }
    std::vector<Pose> Movers() {
        std::vector<Pose> out;
        auto add = [&](const GameObject& o) {
            out.push_back({o.name, o.transform().position(), o.transform().rotation()});
            for (game::Rotor* r : o.GetComponentsInChildren<game::Rotor>())
                out.push_back({r->gameObject().name, r->transform().position(), r->transform().rotation()});
        };
        add(game::PlayerManager::Instance()->GetPlayer()->gameObject());
        for (const char* tag : {EnemyManager::kSmallTag, EnemyManager::kBigTag, EnemyManager::kMissileTag,
                                EnemyManager::kHelicopterTag, "Coin"})
            pools().ForEachActive(tag, add);
        return out;
    }
    bool SirenWails() {
        auto* siren = Find("ChaseManagers")->GetComponent<game::SirenAudio>();
        return siren && siren->source && siren->source->isPlaying();
    }
};

enum class Cover { PauseDialog, RewardedVideo, FullScreenAd, RatingPrompt };
const char* NameOf(Cover c) {
    switch (c) {
        case Cover::PauseDialog: return "the pause dialog";
        case Cover::RewardedVideo: return "a rewarded video";
        case Cover::FullScreenAd: return "a full-screen ad";
        case Cover::RatingPrompt: return "the rating prompt";
    }
    return "";
}

TEST(StandStill, UnderEveryCoverNothingMovesNorWailsAndAllGoesOnWhenItCloses) {
    for (DC::GameMode mode : {DC::GameMode::CarVsCops, DC::GameMode::LoopDrive}) {
        for (Cover cover : {Cover::PauseDialog, Cover::RewardedVideo, Cover::FullScreenAd, Cover::RatingPrompt}) {
            const std::string what = std::string(game::ToString(mode)) + ", " + NameOf(cover);
            HostedGame g;
            g.Tap(mode == DC::GameMode::CarVsCops ? "CarVsCopsBtn" : "LoopDriveBtn");
            g.f.Frame();
            g.Tap("StartBtn");
            g.Seconds(1.5f);
            g.FillTheField(mode);
            g.Seconds(0.3f);
            const std::vector<Pose> moving = g.Movers();
            ASSERT_GE(moving.size(), 9u) << what << ": the car, four enemies, the rotors, the coins and their faces";
            g.f.Frame();
            const std::vector<Pose> next = g.Movers();
            // (A coin stays where it lies; its face spins.)
            for (std::size_t i = 0; i < moving.size(); ++i) {
                if (moving[i].name != "Coin") {
                    ASSERT_NE(moving[i], next[i]) << what;
                }
            }
            ASSERT_TRUE(g.SirenWails()) << what;

            game::Nativebridge& bridge = *game::Nativebridge::Instance();
            switch (cover) {
                case Cover::PauseDialog: g.Tap("PauseBtn"); break;
                case Cover::RewardedVideo: bridge.ShowRewardedVideoAd(); break;
                case Cover::FullScreenAd: bridge.ShowInterstitialAd(); break;
                case Cover::RatingPrompt: game::UIManager::Instance()->ShowRatePnl(); break;
            }
            g.f.Frame();
            const std::vector<Pose> still = g.Movers();
            g.Seconds(1);
            EXPECT_EQ(g.Movers(), still) << what;
            EXPECT_FALSE(g.SirenWails()) << what;

            switch (cover) {
                case Cover::PauseDialog: g.Tap("PauseContinueBtn"); break;
                case Cover::RewardedVideo:
                case Cover::FullScreenAd: g.Back(); break;
                case Cover::RatingPrompt: g.Tap("RateCloseBtn"); break;
            }
            // The ads' back key closes the ad alone: the run goes on.
            EXPECT_EQ(DC::topPanel.get(), DC::TopPanel::InGame) << what;
            EXPECT_EQ(g.f.scene.time.timeScale, 1) << what;
            EXPECT_TRUE(DC::IsRunInPlay()) << what;
            const std::vector<Pose> resumed = g.Movers();
            g.Seconds(0.2f);
            EXPECT_NE(g.Movers(), resumed) << what;
            EXPECT_TRUE(g.SirenWails()) << what;
        }
    }
}

// The full-screen ad at the game over owns the screen until it is closed: a tap on the panel's
// button under it and the back key reach no game screen; the back key closes the ad alone.
TEST(StandStill, TheFullScreenAdTakesTapsAndTheBackKeyUntilItCloses) {
    HostedGame g;
    g.Seconds(51);  // ads are paced: the first comes 50 s after the start
    g.Tap("CarVsCopsBtn");
    g.f.Frame();
    g.Tap("StartBtn");
    g.Seconds(1);
    game::GameMessager::Instance()->GameToUI_GameOverEvent();
    g.Seconds(0.7f);
    ASSERT_EQ(DC::topPanel.get(), DC::TopPanel::GameOver);
    ASSERT_TRUE(g.f.scene.Find("InterstitialAd")) << "the ad is up over the game-over panel";
    EXPECT_EQ(g.f.scene.time.timeScale, 0);

    g.Tap("GameOverBackBtn");
    g.Seconds(0.5f);
    EXPECT_EQ(DC::topPanel.get(), DC::TopPanel::GameOver) << "the tap landed on the ad";
    g.Back();
    g.Seconds(0.5f);
    EXPECT_FALSE(g.f.scene.Find("InterstitialAd")) << "its back key closes it";
    EXPECT_EQ(DC::topPanel.get(), DC::TopPanel::GameOver) << "and the game never heard it";
    EXPECT_TRUE(ui::IsShown(*g.Find("GameOverPnl")));
    EXPECT_EQ(g.f.scene.time.timeScale, 1);
    g.Back();
    g.Seconds(0.5f);
    EXPECT_EQ(DC::topPanel.get(), DC::TopPanel::SubModeStart) << "with the ad gone the back key is the game's";
}

}  // namespace
