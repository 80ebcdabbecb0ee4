/*
 * Drives the player car through whole runs in the built game scene and checks health, hit
 * protection, death, revive, fever, time points and obstacle squash. A test starts a run through
 * the fixture, causes hits or near-enemy reports by direct calls, steps frames, then reads the
 * car, the scene or the messages raised. Run state such as the mode and the top panel is static in
 * DataController, so tests also set it directly. Waits are counted in frames of 1/60 s unless a
 * step is passed, and chosen a few frames longer than the time they must outlast.
 */
#include "PlayerFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"
#include "game/devtools/TestManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/progression/MissionManager.h"
#include "game/world/SceneManager.h"

using namespace engine;
using DC = game::DataController;

namespace {

// Counts what the static events raise. A test subscribes a local instance by pointer, so it has to
// unsubscribe before that instance goes out of scope.
struct Listener {
    int revives = 0, gameOvers = 0, score = 0;
    void OnRevive() { ++revives; }
    void OnGameOver() { ++gameOvers; }
    void OnScore(int points) { score += points; }
};

// The second hit lands in the same frame as the first and must be absorbed, so health goes from 3
// to 2 and not to 1. Thirty frames later the car is still flashing; after 62 in all the second is
// over, the emission is clear again, and the next hit costs a point and swaps the light damage
// effect for the hard one.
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

    // The 70 frames outlast the protection from the last hit, so only the panel can be what stops
    // this one.
    DC::topPanel = DC::TopPanel::Revive;
    f.Frames(70);
    f.car().GetHurt();
    EXPECT_EQ(f.car().currentHealth, 1) << "no hits outside a run";
}

// Each mode is tried one point below its threshold and exactly on it: 59 and 60 for CarVsCops, 95
// and 96 for LoopDrive. Reaching the number is enough for a revive offer.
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
        // Three hits empty the health of 3. The 65 frames after each one let the protection run
        // out; without them the second and third hits would cost nothing.
        for (int hit = 0; hit < 3; ++hit) {
            // The score at the moment of death decides; the run's own time points come first.
            if (hit == 2) f.data().SetGamePnlScore(c.score);
            f.car().GetHurt();
            f.Frames(65);
        }
        EXPECT_FALSE(f.car().gameObject().activeSelf());
        EXPECT_EQ(l.revives, c.revive ? 1 : 0) << c.score;
        EXPECT_EQ(l.gameOvers, c.revive ? 0 : 1) << c.score;
        // An offer uses up the run's single revive at once, before the player has accepted it.
        EXPECT_EQ(f.data().restReviveTimes, c.revive ? 0 : 1);
        EXPECT_NE(f.scene.Find("PlayerExplosion"), nullptr);
        // The explosion was still there 65 frames after the death; 125 more take it well past its
        // two seconds.
        f.Frames(125);
        EXPECT_EQ(f.scene.Find("PlayerExplosion"), nullptr) << "removed after 2 s";
        // The events are static but the listener lives for one pass of the loop, so its pointer
        // must be taken out here.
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
    // Far above the 60 that CarVsCops asks for, so the first death is sure to offer a revive.
    f.data().SetGamePnlScore(200);
    for (int hit = 0; hit < 3; ++hit) {
        f.car().GetHurt();
        f.Frames(65);
    }
    Vec3 died = f.carTransform().position();
    ASSERT_EQ(l.revives, 1);
    // Raising the event stands for a revive carried through. The panel is then put back by hand,
    // because hits count only while the run is on top. No frame runs before the checks, so the
    // position can be compared exactly.
    game::UIMessager::SucceedRevivingEvent.Raise();
    DC::topPanel = DC::TopPanel::InGame;
    EXPECT_TRUE(f.car().gameObject().activeSelf());
    EXPECT_EQ(f.carTransform().position(), died);
    EXPECT_EQ(f.car().currentHealth, 3);
    EXPECT_TRUE(f.car().IsInHurtState());
    // The revived car starts out protected. If this wait were dropped, the first of the next three
    // hits would be absorbed and the car would survive with one point.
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

// With a fill speed of 1 the gauge takes one second to fill. Draining at 0.7 per second takes 1 /
// 0.7 s, or about 86 frames. The frame limits in both loops turn a gauge that never moves into a
// failed check instead of an endless loop.
TEST(PlayerCar, FeverFillsNearEnemiesAndDrainsAtSevenTenths) {
    PlayerFixture f;
    f.StartRun(DC::GameMode::CarVsCops);
    game::EnemyManager::Instance()->SetEnabled(false);  // only the reports made here come near
    f.car().feverFillSpeed = 1;
    f.Frame();  // clear the near-enemy state of the start frame
    int frames = 0;
    while (!f.car().IsInFeverState() && frames < 200) {
        // A report is made again before every frame, at the car's current position, since the car
        // keeps moving.
        f.car().ContributeToNearbyEnemyNum(f.carTransform().position());
        f.Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 61, 1) << "one second, seen a frame late";
    EXPECT_TRUE(f.car().feverArea->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(f.car().feverCd->fillAmount(), 1);
    // Set to a nonzero value so that the reset at the end of fever can be seen.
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

// The ground ring draws the gauge's reach where the player looks: round the car, as wide as
// `nearbyDist`, while something is inside it, and only in CarVsCops, the mode whose gauge fills.
TEST(PlayerCar, TheGroundRingShowsTheGaugesReachWhileAnEnemyIsInsideIt) {
    struct Case { DC::GameMode mode; float ofReach; bool shown; };
    const Case cases[] = {
        {DC::GameMode::CarVsCops, 0.9f, true},
        {DC::GameMode::CarVsCops, 1.1f, false},
        {DC::GameMode::LoopDrive, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << ", at " << c.ofReach << " of the reach");
        PlayerFixture f;
        f.StartRun(c.mode);
        game::EnemyManager::Instance()->SetEnabled(false);  // only the reports made here come near
        for (int i = 0; i < 3; ++i) {
            // The offset is a fraction of the reach itself, so 0.9 is inside and 1.1 outside
            // whatever `nearbyDist` is. LoopDrive gets 0.5, well inside, to show that the mode
            // alone hides the ring.
            f.car().ContributeToNearbyEnemyNum(f.carTransform().position() + Vec3(f.car().nearbyDist * c.ofReach, 0, 0));
            f.Frame();
        }
        GameObject* marker = f.scene.Find("NearMarker");
        ASSERT_NE(marker, nullptr);
        auto* ring = marker->GetComponent<MeshRenderer>();
        EXPECT_EQ(ring->enabled(), c.shown);
        EXPECT_EQ(f.car().feverArea->gameObject().activeSelf(), c.shown) << "the HUD marker agrees";
        if (!c.shown) continue;
        const Vec3 car = f.carTransform().position(), at = marker->transform().position();
        EXPECT_NEAR(at.x, car.x, 1e-4f);
        EXPECT_NEAR(at.z, car.z, 1e-4f);
        // Half the mesh's width times its world scale is the radius drawn on the ground.
        EXPECT_NEAR(ring->mesh->ComputeBounds().size().x * 0.5f * marker->transform().lossyScale().x, f.car().nearbyDist, 1e-4f);
    }
}

// A time point resets the timer to 0: the frame that crosses the interval loses its excess, so
// the points come at a whole number of frames each. Kept, the excess would add points up.
TEST(PlayerCar, TimeScoreDropsTheExcessOverItsInterval) {
    struct Case {
        DC::GameMode mode;
        float dt;
        int frames;
        int points;
    };
    // 3650 / 61 gives 59 whole intervals, where keeping the excess would give 60. In the same way
    // 699 / 7 gives 99, where 699 * 0.03 / 0.2 would give 104.
    const Case cases[] = {
        {DC::GameMode::CarVsCops, 1.0f / 60, 3650, 59},  // 60 frames fall just short of 1 s: a point every 61
        {DC::GameMode::LoopDrive, 0.03f, 699, 99},       // a point every 7 frames (0.21 s of each 0.2)
    };
    for (const Case& c : cases) {
        PlayerFixture f;
        Listener l;
        game::GameMessager::GetScoreEvent.Subscribe(&l, &Listener::OnScore);
        game::TestManager::Instance()->noColliderToggle->SetIsOnWithoutNotify(true);  // the car survives the walls
        f.StartRun(c.mode);
        f.car().feverFillSpeed = 0;  // no fever, so nothing but time scores
        f.Frames(c.frames, c.dt);
        EXPECT_TRUE(f.car().gameObject().activeSelf());
        EXPECT_EQ(l.score, c.points) << (c.mode == DC::GameMode::CarVsCops ? "CarVsCops" : "LoopDrive");
        game::GameMessager::GetScoreEvent.Unsubscribe(&l, &Listener::OnScore);
    }
}

TEST(PlayerCar, StartingFeverCountsAComboMissionAndDeathInFeverDoesNot) {
    PlayerFixture f;
    // The running CarVsCops mission: activate 4 combos in total.
    f.prefs.SetInt("challenge?tag=type", 4);
    f.prefs.SetInt("challenge?tag=max", 4);
    f.prefs.SetInt("challenge?tag=current", 0);
    f.prefs.SetInt("MissionStateCompleted", 0);
    f.StartRun(DC::GameMode::CarVsCops);
    // Fills in about a quarter of a second, well within the 60 frames allowed.
    f.car().feverFillSpeed = 4;
    for (int i = 0; i < 60 && !f.car().IsInFeverState(); ++i) {
        f.car().ContributeToNearbyEnemyNum(f.carTransform().position());
        f.Frame();
    }
    ASSERT_TRUE(f.car().IsInFeverState());
    EXPECT_EQ(f.prefs.GetInt("challenge?tag=current"), 1);
    EXPECT_EQ(f.audio->Count(AudioAction::Play, "EffectAudioSource", "comboStart"), 1);
    // Ten frames drain only about 0.12 of the gauge, so fever is still on for the death below.
    f.Frames(10);  // fever goes on draining: no second count
    EXPECT_EQ(f.prefs.GetInt("challenge?tag=current"), 1);

    // One point left makes a single hit deadly, with no waits in which fever could end by itself.
    f.car().currentHealth = 1;
    f.car().GetHurt();
    EXPECT_FALSE(f.car().gameObject().activeSelf());
    EXPECT_FALSE(f.car().IsInFeverState());
    EXPECT_EQ(f.prefs.GetInt("challenge?tag=current"), 1) << "death ends fever without a count";
    EXPECT_EQ(f.audio->Count(AudioAction::Play, "EffectAudioSource", "comboEnd"), 0);
}

TEST(PlayerCar, FeverNeverFillsInLoopDrive) {
    PlayerFixture f;
    f.StartRun(DC::GameMode::LoopDrive);
    f.car().feverFillSpeed = 1;
    // Ninety frames at this speed would fill the gauge in CarVsCops, which needs about 61.
    for (int i = 0; i < 90; ++i) {
        f.car().ContributeToNearbyEnemyNum(f.carTransform().position());
        f.Frame();
    }
    EXPECT_EQ(f.car().FeverFillAmount(), 0);
}

TEST(PlayerCar, ObstaclesHurtTheCarAndSquashThenSwellBack) {
    PlayerFixture f;
    // The mode is set by hand so that LoopDrive is already in place when Reset runs, ahead of
    // StartRun.
    DC::gameMode = DC::GameMode::LoopDrive;
    game::SceneManager::Instance()->Reset();
    f.StartRun(DC::GameMode::LoopDrive);
    GameObject* obstacle = f.scene.Find("Obstacle1");
    ASSERT_NE(obstacle, nullptr);
    // Putting the car on the obstacle makes the next frame register the contact, which costs a
    // point and leaves the obstacle wide and flat.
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
