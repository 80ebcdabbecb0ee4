#include "PlayerFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"
#include "game/enemies/EnemyManager.h"
#include "game/world/SceneManager.h"

using namespace engine;
using DC = game::DataController;

namespace {

struct Listener {
    int revives = 0, gameOvers = 0;
    void OnRevive() { ++revives; }
    void OnGameOver() { ++gameOvers; }
};

TEST(PlayerCar, AHitCostsOnePointAndProtectsForOneSecond) {
    PlayerFixture f;
    f.StartRun(DC::GameMode::CarVsCops);
    f.car().GetHurt();
    f.car().GetHurt();
    EXPECT_EQ(f.car().currentHealth, 2);
    EXPECT_TRUE(f.car().lightDamageEffect->activeSelf());
    EXPECT_TRUE(f.car().IsInHurtState());
    f.Frames(30);
    EXPECT_NE(f.car().GetComponent<MeshRenderer>()->material()->emissionColor, Color::Clear()) << "flashing";
    f.Frames(32);
    EXPECT_FALSE(f.car().IsInHurtState());
    EXPECT_EQ(f.car().GetComponent<MeshRenderer>()->material()->emissionColor, Color::Clear());
    f.car().GetHurt();
    EXPECT_EQ(f.car().currentHealth, 1);
    EXPECT_FALSE(f.car().lightDamageEffect->activeSelf());
    EXPECT_TRUE(f.car().hardDamageEffect->activeSelf());

    DC::topPanel = DC::TopPanel::Revive;
    f.Frames(70);
    f.car().GetHurt();
    EXPECT_EQ(f.car().currentHealth, 1) << "no hits outside a run";
}

TEST(PlayerCar, DeathOffersARevivePastTheModesThreshold) {
    struct Case {
        DC::GameMode mode;
        int score;
        bool revive;
    };
    const Case cases[] = {{DC::GameMode::CarVsCops, 59, false},
                          {DC::GameMode::CarVsCops, 60, true},
                          {DC::GameMode::LoopDrive, 95, false},
                          {DC::GameMode::LoopDrive, 96, true}};
    for (const Case& c : cases) {
        PlayerFixture f;
        Listener l;
        game::GameMessager::TryToReviveEvent.Subscribe(&l, &Listener::OnRevive);
        game::GameMessager::GameOverEvent.Subscribe(&l, &Listener::OnGameOver);
        f.StartRun(c.mode);
        f.data().SetGamePnlScore(c.score);
        for (int hit = 0; hit < 3; ++hit) {
            f.car().GetHurt();
            f.Frames(65);
        }
        EXPECT_FALSE(f.car().gameObject().activeSelf());
        EXPECT_EQ(l.revives, c.revive ? 1 : 0) << c.score;
        EXPECT_EQ(l.gameOvers, c.revive ? 0 : 1) << c.score;
        EXPECT_EQ(f.data().restReviveTimes, c.revive ? 0 : 1);
        EXPECT_NE(f.scene.Find("PlayerExplosion"), nullptr);
        f.Frames(125);
        EXPECT_EQ(f.scene.Find("PlayerExplosion"), nullptr) << "removed after 2 s";
        game::GameMessager::TryToReviveEvent.Unsubscribe(&l, &Listener::OnRevive);
        game::GameMessager::GameOverEvent.Unsubscribe(&l, &Listener::OnGameOver);
    }
}

TEST(PlayerCar, ACompletedReviveBringsTheCarBackWhereItDiedAndASecondDeathEndsTheRun) {
    PlayerFixture f;
    Listener l;
    game::GameMessager::TryToReviveEvent.Subscribe(&l, &Listener::OnRevive);
    game::GameMessager::GameOverEvent.Subscribe(&l, &Listener::OnGameOver);
    f.StartRun(DC::GameMode::CarVsCops);
    f.Frames(30);
    f.data().SetGamePnlScore(200);
    for (int hit = 0; hit < 3; ++hit) {
        f.car().GetHurt();
        f.Frames(65);
    }
    Vec3 died = f.carTransform().position();
    ASSERT_EQ(l.revives, 1);
    game::UIMessager::SucceedRevivingEvent.Raise();
    DC::topPanel = DC::TopPanel::InGame;
    EXPECT_TRUE(f.car().gameObject().activeSelf());
    EXPECT_EQ(f.carTransform().position(), died);
    EXPECT_EQ(f.car().currentHealth, 3);
    EXPECT_TRUE(f.car().IsInHurtState());
    f.Frames(65);
    for (int hit = 0; hit < 3; ++hit) {
        f.car().GetHurt();
        f.Frames(65);
    }
    EXPECT_EQ(l.revives, 1);
    EXPECT_EQ(l.gameOvers, 1);
    game::GameMessager::TryToReviveEvent.Unsubscribe(&l, &Listener::OnRevive);
    game::GameMessager::GameOverEvent.Unsubscribe(&l, &Listener::OnGameOver);
}

TEST(PlayerCar, FeverFillsNearEnemiesAndDrainsAtSevenTenths) {
    PlayerFixture f;
    f.StartRun(DC::GameMode::CarVsCops);
    game::EnemyManager::Instance()->SetEnabled(false);  // only the reports made here come near
    f.car().feverFillSpeed = 1;
    f.Frame();  // clear the near-enemy state of the start frame
    int frames = 0;
    while (!f.car().IsInFeverState() && frames < 200) {
        f.car().ContributeToNearbyEnemyNum(f.carTransform().position());
        f.Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 61, 1) << "one second, seen a frame late";
    EXPECT_TRUE(f.car().feverArea->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(f.car().feverCd->fillAmount(), 1);
    f.car().currentCombo = 2;
    frames = 0;
    while (f.car().IsInFeverState() && frames < 300) {
        f.Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 60 / 0.7f, 2);
    EXPECT_EQ(f.car().currentCombo, 0);
    EXPECT_FALSE(f.car().feverArea->gameObject().activeSelf());
}

TEST(PlayerCar, FeverNeverFillsInLoopDrive) {
    PlayerFixture f;
    f.StartRun(DC::GameMode::LoopDrive);
    f.car().feverFillSpeed = 1;
    for (int i = 0; i < 90; ++i) {
        f.car().ContributeToNearbyEnemyNum(f.carTransform().position());
        f.Frame();
    }
    EXPECT_EQ(f.car().FeverFillAmount(), 0);
}

TEST(PlayerCar, ObstaclesHurtTheCarAndSquashThenSwellBack) {
    PlayerFixture f;
    DC::gameMode = DC::GameMode::LoopDrive;
    game::SceneManager::Instance()->Reset();
    f.StartRun(DC::GameMode::LoopDrive);
    GameObject* obstacle = f.scene.Find("Obstacle1");
    ASSERT_NE(obstacle, nullptr);
    f.carTransform().SetPosition(obstacle->transform().position());
    f.Frame();
    EXPECT_EQ(f.car().currentHealth, 2);
    EXPECT_EQ(obstacle->transform().localScale(), Vec3(2.2f, 0.2f, 2.2f));
    DC::topPanel = DC::TopPanel::MainMenu;  // keep the car from wandering into the walls
    f.Frames(160);
    Vec3 s = obstacle->transform().localScale();
    EXPECT_NEAR(s.x, 1.5f, 1e-3);
    EXPECT_NEAR(s.y, 1.5f, 1e-3);
}

}  // namespace
