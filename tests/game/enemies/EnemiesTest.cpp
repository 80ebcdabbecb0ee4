/*
 * Runs the enemy side of the game frame by frame and checks when enemies come in, how they are
 * hurt and destroyed, how they move, and what sirens, rotors and kill zones do. The schedule tests
 * mostly use the managers alone with plain pooled objects, the damage and movement tests the whole
 * game scene with a run started, and the decorations and kill zones small scenes of their own.
 * Mode, panel and play state live in static fields of the data controller, which tests set
 * directly, so a test starts its run first and changes them afterwards. Scores and game overs are
 * read through listeners that count only what is raised during their own lifetime.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ChaseFixture.h"
#include "game/ui/AudioController.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"
#include "game/enemies/BottomCollider.h"
#include "game/enemies/DestroyOtherCollider.h"
#include "game/enemies/FingerCar.h"
#include "game/enemies/Helicopter.h"
#include "game/enemies/Rotor.h"
#include "game/enemies/SeeThroughOverCar.h"
#include "game/enemies/Siren.h"

using namespace engine;
using DC = game::DataController;
using game::EnemyCar;

namespace {

// Collects each score raised while it is alive, in order. Tests declare it after the fixture, so
// it unsubscribes before the fixture goes, and after the setup, so earlier scores stay out of the
// list.
struct Scores {
    std::vector<int> got;
    void On(int score) { got.push_back(score); }
    // The event is given this object's address, so the listener has to stay where it was built. A
    // copy would not be subscribed, yet its destructor would still unsubscribe.
    Scores() { game::GameMessager::GetScoreEvent.Subscribe(this, &Scores::On); }
    ~Scores() { game::GameMessager::GetScoreEvent.Unsubscribe(this, &Scores::On); }
};

// Counts instead of setting a flag, so that a test can tell a run ended once from one ended twice.
struct GameOvers {
    int count = 0;
    void On() { ++count; }
    GameOvers() { game::GameMessager::GameOverEvent.Subscribe(this, &GameOvers::On); }
    ~GameOvers() { game::GameMessager::GameOverEvent.Unsubscribe(this, &GameOvers::On); }
};

// --- the spawn schedule ------------------------------------------------------------------------

// The spawner and the pools on their own, with plain copies standing in for the enemies, so that
// nothing but the schedule takes them in or out. Frames are a quarter second long: exact in
// binary, so the timers land on whole frames.
struct ScheduleFixture : GameFixture {
    static constexpr float kDt = 0.25f;
    // Pool sizes, small enough to run out within a test. Three small cars come at 0.25, 2.25 and
    // 4.25 s, and the missing fourth shows that a full pool stops the spawning.
    static constexpr int kSmall = 3, kBig = 3, kMissile = 2;
    // The order matters twice: the sizes in the constructor are matched to it by index, and
    // RunUntil reports spawns of the same frame in this order, which is why a missile is listed
    // before the helicopter that comes with it.
    static constexpr const char* kTags[] = {"SmallPoliceCar", "BigPoliceCar", "Missile", "Helicopter"};

    game::DataController* data = nullptr;
    game::PoolManager* pools = nullptr;
    game::EnemyManager* enemies = nullptr;
    // Scene time at the last StartRun. Spawn times are measured from here, so a second run in the
    // same fixture counts from 0 again.
    double runStart = 0;

    // One copy seen coming into play. The time is read after the frame has run, so a spawn in the
    // first quarter-second frame is noted at 0.25, not at 0.
    struct Spawn {
        std::string tag;
        float at;  // seconds since the run started
    };

    // Builds one object that carries all the managers. The pool list and the spawn offset are
    // filled in before the first frame runs, so the managers find them when they start.
    ScheduleFixture() {
        scene.Build([&] {
            GameObject* m = scene.CreateObject("Managers");
            data = m->AddComponent<game::DataController>();
            pools = m->AddComponent<game::PoolManager>();
            auto plain = [](const char* name) {
                return Template{name, [name](Scene& s, GameObject* parent) { return s.CreateObject(name, parent); }};
            };
            const int sizes[] = {kSmall, kBig, kMissile, 1};
            // The copies carry no enemy component, so switching one off does not lower the
            // manager's counts. A test that wants room for more has to set those counts itself.
            for (int i = 0; i < 4; ++i) pools->pools.push_back({kTags[i], plain(kTags[i]), sizes[i]});
            enemies = m->AddComponent<game::EnemyManager>();
            enemies->enemyInitPosOffsets = {{0, 0, 10}};
        });
        // Lets the managers start before a run does. The schedule timers already stand at 2.5 s
        // after this, and the expected times below build on that.
        Frame();
    }
    // The mode goes in before the resets, because a start in LoopDrive puts the small-car timer at
    // 14 while a start in CarVsCops leaves it as it was. The run start is noted last, once nothing
    // more is reset.
    void StartRun(DC::GameMode mode) {
        DC::gameMode = mode;
        DC::topPanel = DC::TopPanel::InGame;
        enemies->ResetEnemy();
        data->ResetGameData();
        runStart = scene.time.time;
    }
    // Runs the schedule until `until` seconds after the run start, noting each copy that comes in.
    std::vector<Spawn> RunUntil(float until) {
        std::vector<Spawn> out;
        // The limit counts from the run start, not from the call, so a second call carries on
        // where the first stopped: RunUntil(34.5) and then RunUntil(74.5) plays 40 s more. The
        // small margin keeps a rounding error from adding a frame.
        while (scene.time.time - runStart < until - 1e-3) {
            int before[4];
            // Spawns show up as a rise in the active count, so a copy switched off during the same
            // frame would hide one. That does not arise here, since tests take copies off only
            // between calls.
            for (int i = 0; i < 4; ++i) before[i] = pools->ActiveCount(kTags[i]);
            Frame(kDt);
            for (int i = 0; i < 4; ++i)
                for (int n = before[i]; n < pools->ActiveCount(kTags[i]); ++n)
                    out.push_back({kTags[i], static_cast<float>(scene.time.time - runStart)});
        }
        return out;
    }
    // Switches the pooled copies off and leaves the manager's counts and its helicopter flag
    // alone. Freeing the pool and clearing the counts are therefore separate steps in the tests.
    void TakeAllOff() {
        for (const auto& [tag, queue] : pools->poolDictionary)
            for (const auto& o : queue) o->SetActive(false);
    }
};

// Spawns as expected, each within one frame of its time.
void ExpectSpawns(const std::vector<ScheduleFixture::Spawn>& got, const std::vector<ScheduleFixture::Spawn>& want) {
    // Stops the comparison before the loop could read past the shorter list. Being inside a
    // helper, it ends only this function, and the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].tag, want[i].tag) << i;
        EXPECT_NEAR(got[i].at, want[i].at, ScheduleFixture::kDt + 1e-3) << i << " " << got[i].tag;
    }
}

TEST(EnemySchedule, CarVsCopsSmallCarsFirstThenBigCarsThenMissilesWithTheHelicopter) {
    ScheduleFixture f;
    f.StartRun(DC::GameMode::CarVsCops);
    // Below 35 s of play only small cars come, at once and then every 2 s while the pool has room,
    // and neither the big-car nor the missile timer moves.
    ExpectSpawns(f.RunUntil(34.5f), {{"SmallPoliceCar", 0.25f}, {"SmallPoliceCar", 2.25f}, {"SmallPoliceCar", 4.25f}});
    EXPECT_EQ(f.enemies->existingSmallPoliceCarNum, ScheduleFixture::kSmall);
    // Both timers still stand at the 2.5 s they had when the run began. That is why the first big
    // car comes so soon after 35 s, at 35.25, and the next ones 3 s apart.
    EXPECT_EQ(f.enemies->timeSinceGenerateLastBigPoliceCar, 2.5f);
    EXPECT_EQ(f.enemies->timeSinceGenerateLastMissile, 2.5f);
    // Big cars stop after the third, at 41.25 s, as their pool of three is used up. The small cars
    // stay at their limit too, so nothing else comes before 75 s.
    ExpectSpawns(f.RunUntil(74.5f),
                 {{"BigPoliceCar", 35.25f}, {"BigPoliceCar", 38.25f}, {"BigPoliceCar", 41.25f}});
    EXPECT_EQ(f.enemies->timeSinceGenerateLastMissile, 2.5f);
    EXPECT_FALSE(f.enemies->thereIsHelicopter);
    // The missile and the helicopter arrive in the same frame. The second missile, 3 s later,
    // fills the pool of two, so the list ends there although the run goes on to 90 s.
    ExpectSpawns(f.RunUntil(90),
                 {{"Missile", 75.25f}, {"Helicopter", 75.25f}, {"Missile", 78.25f}});
    EXPECT_EQ(f.enemies->existingMissileNum, ScheduleFixture::kMissile);
    EXPECT_TRUE(f.enemies->thereIsHelicopter);
}

TEST(EnemySchedule, AFullMissilePoolHoldsBackTheMissileAndTheHelicopter) {
    ScheduleFixture f;
    f.StartRun(DC::GameMode::CarVsCops);
    f.RunUntil(74);
    // Only the count is raised, and no missile is active in the pool. The test so shows that the
    // manager's own count is enough to hold the next one back.
    f.enemies->existingMissileNum = ScheduleFixture::kMissile;  // as if two were chasing
    // Starts at the length of the period, so that only a timer seen shortly after starting over
    // can bring it under 0.5.
    float lowest = 3;
    for (const auto& s : f.RunUntil(84)) EXPECT_TRUE(s.tag != "Missile" && s.tag != "Helicopter") << s.tag << " " << s.at;
    // Eight frames are 2 s of play, from 84 to 86 s. The timer starts over near 75.25 s and every
    // 3 s after that, so one restart is due near 84.25 s, inside this window.
    for (int i = 0; i < 8; ++i) {
        f.Frame(ScheduleFixture::kDt);
        lowest = std::min(lowest, f.enemies->timeSinceGenerateLastMissile);
    }
    EXPECT_LT(lowest, 0.5f) << "the missile timer still starts over every 3 s";
    EXPECT_FALSE(f.enemies->thereIsHelicopter);

    // Makes room for exactly one missile. When it comes the count is back at its limit, so two
    // entries are expected after the filter: that missile and the single helicopter.
    --f.enemies->existingMissileNum;  // one destroyed
    std::vector<ScheduleFixture::Spawn> after = f.RunUntil(90);
    std::erase_if(after, [](const auto& s) { return s.tag != "Missile" && s.tag != "Helicopter"; });
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].at, after[1].at) << "the helicopter comes with the missile";
}

TEST(EnemySchedule, TheGameOverPanelKeepsSmallCarsComingWithThePlayClockStopped) {
    ScheduleFixture f;
    f.StartRun(DC::GameMode::CarVsCops);
    f.RunUntil(10);
    f.TakeAllOff();
    // Taking the cars off freed the pool, but the count still stands at three. Both have to be
    // cleared before more small cars can come.
    f.enemies->existingSmallPoliceCarNum = 0;
    DC::topPanel = DC::TopPanel::GameOver;
    // The play clock and the scene clock part here: the first must not move under the game over
    // panel, while the second goes on and times the spawns.
    const float clock = f.data->GetInGameTime();
    const float from = static_cast<float>(f.scene.time.time - f.runStart);
    std::vector<ScheduleFixture::Spawn> got = f.RunUntil(from + 9);
    // Three cars fill the pool again within the 9 s. Only the gaps between them are checked,
    // because the first depends on where the timer stood when the panel changed.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NEAR(got[1].at - got[0].at, 2, 1e-3);
    EXPECT_NEAR(got[2].at - got[1].at, 2, 1e-3);
    EXPECT_EQ(f.data->GetInGameTime(), clock);

    DC::topPanel = DC::TopPanel::MainMenu;  // other panels: the schedule stands still
    // The frames below add up to 5 s, which is not a multiple of the 2 s period, so a timer that
    // kept running could not end on the value it had.
    const float timer = f.enemies->timeSinceGenerateLastSmallPoliceCar;
    f.TakeAllOff();
    f.Frames(20, ScheduleFixture::kDt);
    EXPECT_EQ(f.enemies->timeSinceGenerateLastSmallPoliceCar, timer);
    EXPECT_EQ(f.pools->ActiveCount("SmallPoliceCar"), 0);
}

TEST(EnemySchedule, ANewRunClearsTheCountsAndTheHelicopterButKeepsTheTimers) {
    ScheduleFixture f;
    f.StartRun(DC::GameMode::CarVsCops);
    f.RunUntil(80);
    // Empties the pool so that the second run has copies to send. The timers are read right after,
    // with no frame in between, to be compared across the restart.
    f.TakeAllOff();
    const float small = f.enemies->timeSinceGenerateLastSmallPoliceCar;
    const float big = f.enemies->timeSinceGenerateLastBigPoliceCar;
    const float missile = f.enemies->timeSinceGenerateLastMissile;
    ASSERT_TRUE(f.enemies->thereIsHelicopter);

    f.StartRun(DC::GameMode::CarVsCops);
    EXPECT_EQ(f.enemies->existingSmallPoliceCarNum, 0);
    EXPECT_EQ(f.enemies->existingBigPoliceCarNum, 0);
    EXPECT_EQ(f.enemies->existingMissileNum, 0);
    EXPECT_FALSE(f.enemies->thereIsHelicopter);
    EXPECT_EQ(f.enemies->timeSinceGenerateLastSmallPoliceCar, small);
    EXPECT_EQ(f.enemies->timeSinceGenerateLastBigPoliceCar, big);
    EXPECT_EQ(f.enemies->timeSinceGenerateLastMissile, missile);
    // The second run's first small car waits for the carried timer, not for a fresh one.
    std::vector<ScheduleFixture::Spawn> got = f.RunUntil(2.5f);
    ASSERT_FALSE(got.empty());
    // The carried time shortens the wait: a timer left at 1.5 s would bring the first car 0.5 s
    // into the new run, where a fresh one would take 2 s.
    EXPECT_NEAR(got[0].at, 2 - small, ScheduleFixture::kDt + 1e-3);

    f.StartRun(DC::GameMode::LoopDrive);
    // With a period of 18 s this leaves 4 s to the first small car in LoopDrive. The big timer
    // still has its old value because the short second run never reached the 35 s at which it
    // starts to move.
    EXPECT_EQ(f.enemies->timeSinceGenerateLastSmallPoliceCar, 14);
    EXPECT_EQ(f.enemies->timeSinceGenerateLastBigPoliceCar, big);
}

TEST(EnemySchedule, LoopDriveSmallCarsEvery18SecondsBigCarsEvery10AndOneHelicopterNoMissile) {
    ScheduleFixture f;
    f.StartRun(DC::GameMode::LoopDrive);
    std::vector<ScheduleFixture::Spawn> got = f.RunUntil(50);
    // Small cars start from a timer at 14 and come at 4, 22 and 40 s. Big cars need 7.5 s more to
    // reach 10 and follow every 10 s; a fourth, due at 37.5 s, is missing because the pool holds
    // three.
    ExpectSpawns(got, {{"SmallPoliceCar", 4},
                       {"BigPoliceCar", 7.5f},  // the big timer carries 2.5 from the manager's start
                       {"BigPoliceCar", 17.5f},
                       {"SmallPoliceCar", 22},
                       {"BigPoliceCar", 27.5f},
                       {"SmallPoliceCar", 40},
                       {"Helicopter", 45}});
    for (const auto& o : *f.pools->QueueOf("SmallPoliceCar"))
        if (o->activeSelf()) {
            // The plain copies do not move, so the place where each was put in is still the place
            // where it stands at the end.
            EXPECT_EQ(o->transform().position(), f.enemies->loopModeEnemyInitPos);
        }

    // The helicopter sent off the field is not sent again in the same run.
    for (const auto& o : *f.pools->QueueOf("Helicopter")) o->SetActive(false);
    for (const auto& s : f.RunUntil(120)) EXPECT_TRUE(s.tag != "Helicopter" && s.tag != "Missile") << s.tag;
    EXPECT_EQ(f.enemies->existingMissileNum, 0);
}

TEST(EnemySchedule, ARunStartedFromTheStartButtonSendsASmallCarAtOnceFromASpawnOffset) {
    ChaseFixture f;
    f.StartRun(DC::GameMode::CarVsCops);
    f.Frame();
    const std::vector<GameObject*> small = f.Active("SmallPoliceCar");
    ASSERT_EQ(small.size(), 1u);
    EXPECT_EQ(f.enemies().existingSmallPoliceCarNum, 1);
    const Vec3 offset = small[0]->transform().position() - f.carTransform().position();
    const auto& offsets = f.enemies().enemyInitPosOffsets;
    ASSERT_FALSE(offsets.empty());
    // The manager may pick any of its offsets, so a match with one of them is enough. Half a unit
    // of slack covers what the player and the enemy may have driven in that first frame.
    EXPECT_TRUE(std::any_of(offsets.begin(), offsets.end(), [&](Vec3 o) { return math::Distance(o, offset) < 0.5f; }))
        << offset.x << "," << offset.z;
    EXPECT_NEAR(math::Angle(small[0]->transform().forward(), Vec3(0, 0, 1)), 0, 1e-3) << "no rotation";
}

// --- contacts, damage and destruction -------------------------------------------------------

// A quiet CarVsCops run, an enemy of `tag` well away from the car, and a mission of `missionRow`
// (0 destroy cops, 3 score) with room to grow.
struct DamageFixture : ChaseFixture {
    // Points into the pool. A destroyed enemy is switched off, not deleted, so tests can go on
    // reading its health and state after its death.
    EnemyCar* enemy = nullptr;
    explicit DamageFixture(const std::string& tag = "SmallPoliceCar", int missionRow = 0,
                           DC::GameMode mode = DC::GameMode::CarVsCops) {
        StartQuietRun(mode);
        // The mission is written after the run has started, so these values are the ones in force
        // during the test. The very high maximum keeps the mission from completing while it is
        // being counted.
        prefs.SetInt("challenge?tag=type", missionRow);
        prefs.SetInt("challenge?tag=current", 0);
        prefs.SetInt("challenge?tag=max", 100000);
        prefs.SetInt("MissionStateCompleted", 0);
        enemy = Spawn(tag, Away());
        // Gives the new enemy one frame in play before the test hurts it or raises events.
        Frame();
    }
    // About 42 units from the car, since 30 on both axes gives the square root of 1800. Neither of
    // them moves in a quiet run, so they meet only when a test puts them together.
    Vec3 Away() { return carTransform().position() + Vec3(30, 0, 30); }
    int Mission() { return prefs.GetInt("challenge?tag=current"); }
    // Returns -1 when the controller or its clip is missing. The destruction test then compares -1
    // with -1 + 1 and fails, so it cannot pass without a sound to count.
    int Crashes() {
        const auto* a = game::AudioController::Instance();
        return a && a->policeCarCrashClip ? audio->Count(AudioAction::Play, "EffectAudioSource", a->policeCarCrashClip->name) : -1;
    }
    bool Shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
};

TEST(EnemyCar, HitsShowLightThenHardDamageAndTheLastOneDestroys) {
    struct Stage {
        bool light, hard, active;
    };
    // One row for each hit, starting from 5 health: nothing shows at 4 and 3 left, light damage at
    // 2, hard damage in its place at 1, and at 0 the car is switched off.
    const Stage stages[] = {{false, false, true}, {false, false, true}, {true, false, true}, {false, true, true},
                            {false, true, false}};
    for (const char* tag : {"SmallPoliceCar", "BigPoliceCar"}) {
        DamageFixture f(tag);
        f.enemy->enemyMaxHealth = 5;
        // Called after the new maximum is set, so that the current health starts from 5.
        f.enemy->ResetEnemy();
        for (int hit = 0; hit < 5; ++hit) {
            // Calling this directly skips the contact and its protection time, so five hits in a
            // row all land without a frame between them.
            f.enemy->GetHurt();
            const Stage& s = stages[hit];
            // The effects are compared only while the car is in play, so the effect columns of the
            // last row are not used.
            if (s.active) {
                EXPECT_EQ(f.Shown(f.enemy->lightDamageEffect), s.light) << tag << " hit " << hit + 1;
                EXPECT_EQ(f.Shown(f.enemy->hardDamageEffect), s.hard) << tag << " hit " << hit + 1;
            }
            EXPECT_EQ(f.enemy->gameObject().activeSelf(), s.active) << tag << " hit " << hit + 1;
        }
    }
    {
        DamageFixture missile("Missile");
        EXPECT_TRUE(missile.Shown(missile.enemy->hardDamageEffect)) << "a missile always burns";
    }
    DamageFixture loop("BigPoliceCar", 0, DC::GameMode::LoopDrive);
    // Makes sure the single hit below could not have destroyed the car by ordinary health loss, so
    // that the result is due to the mode.
    ASSERT_GT(loop.enemy->currentHealth, 1);
    loop.enemy->GetHurt();
    EXPECT_FALSE(loop.enemy->gameObject().activeSelf()) << "in LoopDrive one hit destroys";
    EXPECT_EQ(loop.enemy->currentHealth, 0);
}

TEST(EnemyCar, TwoPoliceCarsTouchingEachLoseOneHealthPerProtectionTime) {
    DamageFixture f;
    EnemyCar* a = f.enemy;
    EnemyCar* b = f.Spawn("BigPoliceCar", f.Away() + Vec3(0.2f, 0, 0));
    // Plenty of health, so that neither car is destroyed before the 150 frames, 2.5 s, are over.
    // Standing 0.2 apart they overlap the whole time, and only the protection spaces out the hits.
    a->currentHealth = b->currentHealth = 10;
    const float start = static_cast<float>(f.scene.time.time);
    std::vector<float> ha, hb;
    int lastA = 10, lastB = 10;
    for (int i = 0; i < 150; ++i) {
        f.Frame();
        const float t = static_cast<float>(f.scene.time.time) - start;
        // A drop in health since the previous frame marks a hit, and its time is kept so that the
        // gaps can be checked and not just the total.
        if (a->currentHealth < lastA) ha.push_back(t);
        if (b->currentHealth < lastB) hb.push_back(t);
        lastA = a->currentHealth;
        lastB = b->currentHealth;
    }
    EXPECT_EQ(a->currentHealth, 7);
    EXPECT_EQ(b->currentHealth, 7);
    for (const auto* hits : {&ha, &hb}) {
        ASSERT_EQ(hits->size(), 3u);
        // The first hit has to come within two frames of the cars being put together, as no
        // protection is running yet.
        EXPECT_LE((*hits)[0], 2.5f / 60);
        for (std::size_t i = 1; i < hits->size(); ++i) {
            const float gap = (*hits)[i] - (*hits)[i - 1];
            EXPECT_GT(gap, a->protectionTime);
            EXPECT_LT(gap, a->protectionTime + 4.0f / 60) << "hurt again as soon as the protection is over";
        }
    }
}

TEST(EnemyCar, AMissileAndAPoliceCarPassThroughEachOther) {
    DamageFixture f("Missile");
    EnemyCar* car = f.Spawn("SmallPoliceCar", f.Away());
    const int missileHealth = f.enemy->currentHealth, carHealth = car->currentHealth;
    // The missile and the car stand in the same spot all this time, so a contact that counted
    // would have cost them health.
    f.Seconds(1.5f);
    EXPECT_EQ(f.enemy->currentHealth, missileHealth);
    EXPECT_EQ(car->currentHealth, carHealth);
    EXPECT_TRUE(f.enemy->gameObject().activeSelf() && car->gameObject().activeSelf());
}

TEST(EnemyCar, AnEnemyTouchingThePlayerHurtsBoth) {
    for (const char* tag : {"Missile", "SmallPoliceCar"}) {
        DamageFixture f(tag);
        const int before = f.enemy->currentHealth;
        f.enemy->transform().SetPosition(f.carTransform().position());
        f.Frame(0.02f);
        EXPECT_EQ(f.car().currentHealth, 2) << tag;
        // The outcome depends on the starting health: an enemy with one point left is switched
        // off, one with more loses exactly one.
        EXPECT_TRUE(!f.enemy->gameObject().activeSelf() || f.enemy->currentHealth == before - 1) << tag;
    }
}

TEST(EnemyCar, APoliceCarStayingOnThePlayerHitsAgainOnTheFirstStepAfterItsProtection) {
    DamageFixture f;
    EnemyCar* e = f.enemy;
    e->currentHealth = 10;
    // Longer than the car's own protection, so that the second hit finds the car open to it.
    e->protectionTime = f.car().hurtMaxDuration + 0.5f;
    e->transform().SetPosition(f.carTransform().position());
    f.Frame(0.02f);  // one physics step a frame from here on
    ASSERT_EQ(e->currentHealth, 9);
    ASSERT_EQ(f.car().currentHealth, 2);
    int frames = 0;
    // The limit of 200 frames, 4 s at this step, ends the test if the protection never runs out.
    while (e->isHurt && frames < 200) {
        f.Frame(0.02f);
        ++frames;
        ASSERT_EQ(f.car().currentHealth, 2) << "no hit inside the protection time";
    }
    // The protection can only end on a whole step, so the measured time may be off by one step of
    // 0.02 s.
    EXPECT_NEAR(frames * 0.02f, e->protectionTime, 0.021f);
    // The two have stayed in contact, so the next step is enough for a new hit with no fresh
    // touch. The player's own protection ended half a second earlier, so it loses a point as well.
    f.Frame(0.02f);
    EXPECT_EQ(e->currentHealth, 8);
    EXPECT_EQ(f.car().currentHealth, 1);
}

TEST(EnemyCar, AnEnemyInsideItsProtectionDoesNotHurtThePlayer) {
    DamageFixture f;
    // Puts the enemy at the very start of its protection by hand, without costing it any health.
    // The contact must then do nothing to either side.
    f.enemy->isHurt = true;
    f.enemy->timeSinceLastHurt = 0;
    const int health = f.enemy->currentHealth;
    f.enemy->transform().SetPosition(f.carTransform().position());
    f.Frame(0.02f);
    EXPECT_EQ(f.car().currentHealth, 3);
    EXPECT_EQ(f.enemy->currentHealth, health);
}

TEST(EnemyCar, ADestructionSoundsScoresAndCountsAndExplodesOnlyDuringARun) {
    for (DC::TopPanel panel : {DC::TopPanel::InGame, DC::TopPanel::GameOver}) {
        DamageFixture f;
        // The panel is changed only after the fixture has started a run, so both cases destroy the
        // same enemy in the same scene and differ in the panel alone.
        DC::topPanel = panel;
        const int crashes = f.Crashes();
        Scores scores;
        f.enemy->currentHealth = 1;
        f.enemy->GetHurt();
        const char* where = game::ToString(panel);
        EXPECT_FALSE(f.enemy->gameObject().activeSelf()) << where;
        EXPECT_EQ(f.scene.Find("EnemyExplosion") != nullptr, panel == DC::TopPanel::InGame) << where;
        EXPECT_EQ(f.Crashes(), crashes + 1) << where;
        // Exactly one score is raised even though it is worth nothing, so listeners hear of each
        // kill once.
        EXPECT_EQ(scores.got, std::vector<int>{0}) << where << ": outside fever a kill scores 0";
        EXPECT_EQ(f.Mission(), 1) << where;
        if (panel == DC::TopPanel::InGame) {
            f.Seconds(2.1f);
            EXPECT_EQ(f.scene.Find("EnemyExplosion"), nullptr) << "the explosion is removed after 2 s";
        }
    }
}

TEST(EnemyCar, AKillInFeverRaisesTheComboAndScoresComboTimesTheMultiplier) {
    DamageFixture f("SmallPoliceCar", 3);
    // Reports an enemy right beside the car in each frame until the fever gauge is full. The limit
    // is 1200 frames, 20 s, so a gauge that never fills fails at the check below.
    for (int i = 0; i < 1200 && !f.car().IsInFeverState(); ++i) {
        f.car().ContributeToNearbyEnemyNum(f.carTransform().position());
        f.Frame();
    }
    ASSERT_TRUE(f.car().IsInFeverState());
    // Read only once fever has begun, so that anything scored while the gauge was filling is left
    // out of the comparison.
    const int mission = f.Mission();
    f.car().currentCombo = 2;
    f.enemy->deathMultiplifer = 10;
    f.enemy->currentHealth = 1;
    Scores scores;
    f.enemy->GetHurt();
    // The combo goes up before the score is worked out: 2 becomes 3, and 3 times the multiplier of
    // 10 gives 30. With the old combo it would have been 20.
    EXPECT_EQ(f.car().currentCombo, 3);
    GameObject* combo = f.scene.FindAny("ComboTxt");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetComponent<ui::Text>()->text, "X3");
    EXPECT_EQ(scores.got, std::vector<int>{30});
    EXPECT_EQ(f.Mission(), mission + 30);
}

TEST(EnemyCar, EachKindLowersItsOwnCountAndOnlyPoliceCarsCountAsCops) {
    struct Case {
        const char* tag;
        int small, big, missile, cops;
    };
    const Case cases[] = {{"SmallPoliceCar", 1, 2, 2, 1}, {"BigPoliceCar", 2, 1, 2, 1}, {"Missile", 2, 2, 1, 0}};
    for (const Case& c : cases) {
        DamageFixture f(c.tag);
        game::EnemyManager& m = f.enemies();
        // All three counts start at the same value, so the one that drops to 1 shows which kind
        // was counted and the other two show that nothing else was touched.
        m.existingSmallPoliceCarNum = m.existingBigPoliceCarNum = m.existingMissileNum = 2;
        f.enemy->currentHealth = 1;
        f.enemy->GetHurt();
        EXPECT_EQ(m.existingSmallPoliceCarNum, c.small) << c.tag;
        EXPECT_EQ(m.existingBigPoliceCarNum, c.big) << c.tag;
        EXPECT_EQ(m.existingMissileNum, c.missile) << c.tag;
        EXPECT_EQ(f.Mission(), c.cops) << c.tag;
    }
}

TEST(EnemyCar, TheBackKeyInARunAndTheStartPanelTakeEnemiesOffUncounted) {
    {
        DamageFixture f;
        f.enemies().existingSmallPoliceCarNum = 1;
        DC::topPanel = DC::TopPanel::GameOver;
        // Raising the event directly tests the enemy's own answer to it. Further down the key
        // itself is pressed, so the way from the input to the event is covered too.
        game::UIMessager::EscClickEvent.Raise();
        EXPECT_TRUE(f.enemy->gameObject().activeSelf()) << "the back key outside a run leaves it";

        DC::topPanel = DC::TopPanel::InGame;
        const int crashes = f.Crashes();
        f.scene.input.KeyPress(Key::Escape);
        f.Frame();
        f.scene.input.KeyRelease(Key::Escape);
        f.Frame();
        EXPECT_FALSE(f.enemy->gameObject().activeSelf());
        // The count stays up because this way out skips everything a destruction does. ResetEnemy
        // clears the counts at the next start.
        EXPECT_EQ(f.enemies().existingSmallPoliceCarNum, 1);
        EXPECT_EQ(f.Crashes(), crashes);
        EXPECT_EQ(f.scene.Find("EnemyExplosion"), nullptr);
        EXPECT_EQ(f.Mission(), 0);
    }
    {
        DamageFixture f("BigPoliceCar");
        f.enemies().existingBigPoliceCarNum = 1;
        // No event is raised here: one frame under the start panel is enough for the enemy to take
        // itself off.
        DC::topPanel = DC::TopPanel::SubModeStart;
        f.Frame();
        EXPECT_FALSE(f.enemy->gameObject().activeSelf());
        EXPECT_EQ(f.enemies().existingBigPoliceCarNum, 1);
    }
}

// --- movement ---------------------------------------------------------------------------------

TEST(EnemyCar, InCarVsCopsAPoliceCarDrivesOnAndTurnsTowardsThePlayer) {
    ChaseFixture f;
    f.StartQuietRun(DC::GameMode::CarVsCops);
    const Vec3 car = f.carTransform().position();
    // Put 8 units along +x and facing +z, so the player is at 90 degrees to its left. The speeds
    // are kept, as this test is about driving.
    EnemyCar* e = f.Spawn("SmallPoliceCar", car + Vec3(8, 0, 0), false);
    ASSERT_GT(e->moveSpeed, 0);
    ASSERT_GT(e->rotateSpeed, 0);
    Transform& t = e->transform();
    const float before = math::Angle(t.forward(), car - t.position());
    const Vec3 from = t.position();
    f.Seconds(0.5f);
    EXPECT_LT(math::Angle(t.forward(), car - t.position()), before - 5);
    EXPECT_LT(t.forward().x, 0) << "turned left, towards the car";
    // Measured in a straight line while the car follows a curve, so the distance falls a little
    // short of speed times time. The allowance is a fifth of the expected path.
    EXPECT_NEAR(math::Distance(from, t.position()), e->moveSpeed * 0.5f, e->moveSpeed * 0.1f);
    EXPECT_EQ(t.position().y, 0);
}

TEST(EnemyCar, InLoopDriveAPoliceCarDrivesInToItsTraceThenCirclesDrivingForward) {
    struct Case {
        const char* tag;
        bool inner;
    };
    for (const Case c : {Case{"SmallPoliceCar", false}, Case{"BigPoliceCar", true}}) {
        ChaseFixture f;
        f.StartQuietRun(DC::GameMode::LoopDrive);
        f.car().gameObject().SetActive(false);  // nothing to bump into
        game::EnemyManager& m = f.enemies();
        // Small cars circle on the outer trace and big cars on the inner one, both around the
        // world origin, so the length of the position is the distance from the centre.
        const float R = c.inner ? m.innerTraceRadius : m.outerTraceRadius;
        EnemyCar* e = f.Spawn(c.tag, m.loopModeEnemyInitPos, false);
        Transform& t = e->transform();
        float r = math::Magnitude(t.position());
        int frames = 0;
        f.Frame();
        // Follows the way in frame by frame: the car has to face the centre and its distance from
        // it must never grow. The limit of 600 frames, 10 s, ends the loop if it never arrives.
        while (!e->arriveInTrace && frames++ < 600) {
            EXPECT_LT(math::Angle(t.forward(), -t.position()), 1) << c.tag << ": faces the centre";
            f.Frame();
            const float now = math::Magnitude(t.position());
            EXPECT_LE(now, r + 1e-4f) << c.tag;
            r = now;
        }
        ASSERT_TRUE(e->arriveInTrace) << c.tag;
        f.Seconds(1);  // turns onto the trace
        float swept = 0;
        for (int i = 0; i < 120; ++i) {
            const Vec3 p = t.position();
            f.Frame();
            const Vec3 step = t.position() - p;
            EXPECT_NEAR(math::Magnitude(t.position()), R, 0.2f) << c.tag;
            // Compares the real step with the facing: 0.95 is the cosine of about 18 degrees, so a
            // car sliding sideways or backwards along its circle would fail.
            EXPECT_GT(math::Dot(math::Normalized(step), t.forward()), 0.95f) << c.tag << ": drives forward";
            swept += math::Angle(p, t.position());
        }
        // Staying at the right radius is not enough, as a parked car does that too; it also has to
        // go round.
        EXPECT_GT(swept, 10) << c.tag;
    }
}

// The orbit's pace is per second of game time: the same degrees a second at every frame rate,
// and none at time scale 0.
TEST(EnemyCar, InLoopDriveTheOrbitKeepsItsPaceAtAnyFrameRateAndStopsWithTheClock) {
    for (const float fps : {30.0f, 60.0f, 120.0f}) {
        ChaseFixture f;
        f.StartQuietRun(DC::GameMode::LoopDrive);
        f.car().gameObject().SetActive(false);
        game::EnemyManager& m = f.enemies();
        // Just inside the outer trace: circling from the first frame.
        EnemyCar* e = f.Spawn("SmallPoliceCar", {0, 0, -(m.outerTraceRadius - 0.01f)}, false);
        Transform& t = e->transform();
        const float dt = 1 / fps;
        f.Seconds(1, dt);
        // One second has passed by now, so the turn onto the trace is over before the angle is
        // measured.
        ASSERT_TRUE(e->arriveInTrace) << fps;
        float swept = 0;
        // Each rate covers the same 2 s: 60, 120 or 240 frames. The added half rounds to the
        // nearest whole number.
        for (int i = 0; i < static_cast<int>(2 * fps + 0.5f); ++i) {
            const Vec3 p = t.position();
            f.Frame(dt);
            // The signed angle about the up axis keeps the direction, so a car going round the
            // wrong way would give +48 and fail.
            swept += math::SignedAngle(p, t.position(), Vec3(0, 1, 0));
        }
        // -20 x 0.02 degrees a frame at 60 frames a second: 24 degrees a second, counter-clockwise.
        EXPECT_NEAR(swept, -48, 0.5f) << fps << " frames a second";

        f.scene.time.timeScale = 0;
        const Vec3 still = t.position();
        // The frames still run at time scale 0, so a step that ignored the scaled time would move
        // the car. The position is compared exactly.
        f.Seconds(1, dt);
        EXPECT_EQ(t.position(), still) << fps << " frames a second, time scale 0";
    }
}

// --- helicopter -------------------------------------------------------------------------------

TEST(Helicopter, ChasesTheCarAndFeedsItsFeverGaugeWhenClose) {
    ChaseFixture f;
    f.StartQuietRun(DC::GameMode::CarVsCops);
    const Vec3 car = f.carTransform().position();
    GameObject* h = f.pools().SpawnFromPool("Helicopter", car + Vec3(10, 0, 0), math::Identity());
    ASSERT_NE(h, nullptr);
    Transform& t = h->transform();
    const float before = math::Angle(t.forward(), car - t.position());
    const Vec3 from = t.position();
    f.Seconds(0.5f);
    EXPECT_LT(math::Angle(t.forward(), car - t.position()), before - 5);
    EXPECT_GT(math::Distance(from, t.position()), 0.1f);
    // At this distance the helicopter does not count as nearby yet, which gives the check after
    // the move something to differ from.
    EXPECT_FALSE(f.car().ThereIsEnemyNearby());

    // Held still over the car, so that it stays close for the whole second in which the gauge
    // fills.
    h->GetComponent<game::Helicopter>()->moveSpeed = 0;
    t.SetPosition(car);
    f.Frame();
    EXPECT_TRUE(f.car().ThereIsEnemyNearby());
    f.Seconds(1);
    EXPECT_GT(f.car().FeverFillAmount(), 0);
}

TEST(Helicopter, LeavesOnTheBackKeyWhateverThePanelAndOnTheGameOverPanel) {
    for (DC::TopPanel panel : {DC::TopPanel::MainMenu, DC::TopPanel::InGame}) {
        ChaseFixture f;
        f.StartQuietRun(DC::GameMode::CarVsCops);
        GameObject* h = f.pools().SpawnFromPool("Helicopter", Vec3(0, 0, 20), math::Identity());
        f.Frame();
        DC::topPanel = panel;
        // No frame runs between the event and the check: the helicopter goes off inside the event
        // itself, and unlike the police cars it does so on the main menu too.
        game::UIMessager::EscClickEvent.Raise();
        EXPECT_FALSE(h->activeSelf()) << game::ToString(panel);
    }
    ChaseFixture f;
    f.StartQuietRun(DC::GameMode::CarVsCops);
    GameObject* h = f.pools().SpawnFromPool("Helicopter", Vec3(0, 0, 20), math::Identity());
    f.Frame();
    ASSERT_TRUE(h->activeSelf());
    DC::topPanel = DC::TopPanel::GameOver;
    f.Frame();
    EXPECT_FALSE(h->activeSelf());
}

// Seen from the game camera, a helicopter over the car fades to see-through, shadow and all (its
// opaque parts blended only then), and comes back solid once it has flown off.
TEST(Helicopter, TurnsSeeThroughWhileOverTheCarOnScreenAndSolidAgainAfter) {
    ChaseFixture f;
    f.StartQuietRun(DC::GameMode::CarVsCops);
    const Vec3 car = f.carTransform().position();
    GameObject* h = f.pools().SpawnFromPool("Helicopter", car + Vec3(6, 0, 6), math::Identity());
    ASSERT_NE(h, nullptr);
    auto* heli = h->GetComponent<game::Helicopter>();
    // Movement is switched off so that each offset below holds for as long as the fade needs.
    heli->moveSpeed = 0;
    heli->rotateSpeed = 0;
    auto* fade = h->GetComponent<game::SeeThroughOverCar>();
    ASSERT_NE(fade, nullptr);
    engine::MeshRenderer* body = nullptr;
    engine::MeshRenderer* shadow = nullptr;
    for (engine::MeshRenderer* r : h->GetComponentsInChildren<engine::MeshRenderer>()) {
        if (r->gameObject().name == "Body") body = r;
        if (r->gameObject().name == "Shadow") shadow = r;
    }
    ASSERT_TRUE(body && shadow);
    // The shadow is see-through to begin with, so its own alpha is kept as the value the fade
    // scales. With a shadow at 0.4 and a fade of 0.5, 0.2 would be expected.
    const float shadowAlpha = shadow->sharedMaterial()->color.a;
    struct Step {
        const char* what;
        Vec3 offset;  // from the car; the body flies 3 up, so 1 behind puts it over the car on screen
        bool over;
    } steps[] = {
        {"off to one side", {6, 0, 6}, false},
        {"over the car", {0, 0, -1}, true},
        {"flown off ahead", {0, 0, 6}, false},
    };
    for (const Step& s : steps) {
        h->transform().SetPosition(car + s.offset);
        // Leaves the fade time to finish, so the alpha is compared with its end values and not
        // somewhere on the way.
        f.Seconds(0.5f);
        EXPECT_EQ(fade->CoversCar(), s.over) << s.what;
        EXPECT_NEAR(fade->Alpha(), s.over ? fade->seeThroughAlpha : 1.0f, 1e-4f) << s.what;
        EXPECT_EQ(body->sharedMaterial()->transparent, s.over) << s.what;
        EXPECT_NEAR(body->sharedMaterial()->color.a, s.over ? fade->seeThroughAlpha : 1.0f, 1e-4f) << s.what;
        // True in all three steps: the shadow is blended even when the helicopter is solid,
        // whereas the body is blended only while it covers the car.
        EXPECT_TRUE(shadow->sharedMaterial()->transparent) << s.what;
        EXPECT_NEAR(shadow->sharedMaterial()->color.a, shadowAlpha * fade->Alpha(), 1e-4f) << s.what;
    }
}

// --- decorations and kill zones ---------------------------------------------------------------

TEST(Siren, WithThreeLampsLightsTheFirstTwoInTurnFourTimesASecond) {
    GameFixture f;
    std::vector<GameObject*> lamps;
    f.scene.Build([&] {
        GameObject* o = f.scene.CreateObject("Siren");
        auto* siren = o->AddComponent<game::Siren>();
        for (const char* n : {"Red", "Blue", "White"}) {
            lamps.push_back(f.scene.CreateObject(n, o));
            siren->lights.push_back(lamps.back());
        }
    });
    const float dt = 1.0f / 16;  // exact in binary: a flash every fourth frame
    std::vector<std::string> lit;
    std::vector<int> at;
    // All three lamps are lit before the first flash, so this start value is not noted as a
    // change. The first entry is then the flash that leaves only lamp 0 on.
    std::string last = "012";
    for (int i = 1; i <= 48; ++i) {
        f.Frame(dt);
        std::string now;
        // Writes the state as the indices of the lit lamps, so "0" means the first lamp alone. A
        // third lamp left on would show up as "02" or "12".
        for (int k = 0; k < 3; ++k)
            if (lamps[k]->activeSelf()) now += char('0' + k);
        if (now != last) {
            lit.push_back(now);
            at.push_back(i);
        }
        last = now;
    }
    // 48 frames are 3 s, enough for about twelve flashes; ten leave room for a late start.
    ASSERT_GE(lit.size(), 10u);
    for (std::size_t k = 0; k < lit.size(); ++k) EXPECT_EQ(lit[k], k % 2 == 0 ? "0" : "1") << k;
    EXPECT_LE(at[0], 5) << "the first flash a quarter second after start";
    for (std::size_t k = 1; k < at.size(); ++k) EXPECT_EQ(at[k] - at[k - 1], 4) << k;
}

TEST(Rotor, SpinsAboutItsOwnUpAxis) {
    GameFixture f;
    GameObject* o = nullptr;
    f.scene.Build([&] {
        o = f.scene.CreateObject("Rotor");
        o->transform().SetRotation(math::Euler(30, 0, 0));  // tilted: its up is not the world's
        o->AddComponent<game::Rotor>()->rotSpeed = 90;
    });
    f.Frame();  // first frame: the hooks start
    const Vec3 up = o->transform().up(), forward = o->transform().forward();
    // Half a second at 90 degrees a second turns it by 45. The up axis must stay put meanwhile,
    // which a turn about the world's up would not manage with this tilt.
    f.Frames(30);
    EXPECT_NEAR(math::Angle(o->transform().up(), up), 0, 0.01f);
    EXPECT_NEAR(math::Angle(o->transform().forward(), forward), 45, 0.1f);
}

// A lava zone or a kill block at the origin and a falling body of the given tag, with a model
// and a second part under it, placed by the test.
struct KillZoneFixture : GameFixture {
    GameObject* zone = nullptr;
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    explicit KillZoneFixture(bool lava, const char* tag) {
        scene.Build([&] {
            scene.CreateObject("GameMessager")->AddComponent<game::GameMessager>();
            zone = scene.CreateObject("Zone");
            auto* box = zone->AddComponent<BoxCollider>();
            box->size = Vec3(4, 1, 4);
            // The lava is a trigger that the body sinks into, while the kill block is solid and is
            // hit. The two components are reached through these different kinds of contact.
            box->isTrigger = lava;
            if (lava) {
                zone->AddComponent<game::BottomCollider>()->lavaParticleEffect = {
                    "LavaSplash", [](Scene& s, GameObject* parent) { return s.CreateObject("LavaSplash", parent); }};
            } else {
                zone->AddComponent<game::DestroyOtherCollider>();
            }
            car = scene.CreateObject("FallingCar");
            car->tag = tag;
            // High above the zone and without gravity, so nothing touches until the test moves the
            // body down.
            car->transform().SetPosition(Vec3(0, 10, 0));
            body = car->AddComponent<Rigidbody>();
            body->useGravity = false;
            car->AddComponent<BoxCollider>()->size = Vec3(1, 1, 1);
            // Two children, so that a test can tell the loss of the model alone from the loss of
            // everything under the car.
            scene.CreateObject("Model", car);
            scene.CreateObject("Wheels", car);
        });
        Frame();
    }
};

TEST(BottomCollider, ACarFallingInDuringPlayLosesItsModelStopsAndEndsTheRun) {
    struct Case {
        DC::GameState state;
        const char* tag;
        bool kills;
    };
    // Only the first case fulfils both conditions, play state and tag. The others change one of
    // them each and must leave the car whole, still free to move, and the run going on.
    const Case cases[] = {{DC::GameState::Playing, "Car", true},
                          {DC::GameState::Pause, "Car", false},
                          {DC::GameState::GameOver, "Car", false},
                          {DC::GameState::Playing, "PlayerCar", false}};
    for (const Case& c : cases) {
        KillZoneFixture f(true, c.tag);
        GameOvers overs;
        DC::gameState = c.state;
        // Inside the zone, which reaches from -0.5 to 0.5 in height, and off its centre, so that a
        // splash made at the zone's own position would be noticed.
        const Vec3 at(1, 0.2f, -1);
        f.car->transform().SetPosition(at);
        f.Frame(0.02f);
        f.Frame();
        const std::string what = std::string(c.tag) + " in state " + game::ToString(c.state);
        EXPECT_EQ(f.car->FindChild("Model") == nullptr, c.kills) << what;
        EXPECT_NE(f.car->FindChild("Wheels"), nullptr) << what;
        EXPECT_EQ(f.body->isKinematic, c.kills) << what;
        EXPECT_EQ(overs.count, c.kills ? 1 : 0) << what;
        GameObject* splash = f.scene.Find("LavaSplash");
        EXPECT_EQ(splash != nullptr, c.kills) << what;
        if (splash) {
            EXPECT_NEAR(math::Distance(splash->transform().position(), at), 0, 1e-3);
            EXPECT_NEAR(math::Angle(splash->transform().rotation(), math::Identity()), 0, 1e-3);
        }
    }
}

TEST(DestroyOtherCollider, ASolidHitByACarEndsTheRunOnce) {
    for (const char* tag : {"Car", "Enemy"}) {
        KillZoneFixture f(false, tag);
        GameOvers overs;
        // The two half heights add up to 1, so 0.95 makes the boxes overlap by 0.05 and the next
        // physics step finds a hit.
        f.car->transform().SetPosition(Vec3(0, 0.95f, 0));
        // Runs on for 0.4 s after the hit, so that a second game over from the same contact would
        // be counted.
        f.Frames(20, 0.02f);
        EXPECT_EQ(overs.count, std::string(tag) == "Car" ? 1 : 0) << tag;
        EXPECT_NE(f.car->FindChild("Model"), nullptr) << "it destroys nothing";
    }
}

TEST(FingerCar, ScoresAPointEverySixOrSevenFramesWhilePlayingAndIsLetLooseAtEachStart) {
    GameFixture f;
    GameObject* o = nullptr;
    f.scene.Build([&] {
        f.scene.CreateObject("GameMessager")->AddComponent<game::GameMessager>();
        o = f.scene.CreateObject("FingerCar");
        o->AddComponent<Rigidbody>()->useGravity = false;
        o->AddComponent<game::FingerCar>()->currentCarInstance = {
            "CarModel", [](Scene& s, GameObject* parent) { return s.CreateObject("CarModel", parent); }};
    });
    f.Frame();
    auto* body = o->GetComponent<Rigidbody>();
    EXPECT_TRUE(body->isKinematic) << "held until the start";

    DC::gameState = DC::GameState::Pause;
    {
        // Each block has a listener of its own, so scores from the paused stretch cannot mix with
        // those from play.
        Scores scores;
        f.Frames(60);
        EXPECT_TRUE(scores.got.empty()) << "nothing while not playing";
    }
    DC::gameState = DC::GameState::Playing;
    std::vector<int> frames;
    {
        Scores scores;
        for (int i = 0; i < 180; ++i) {
            const std::size_t n = scores.got.size();
            f.Frame();
            // Notes the frame in which the list grew, because the spacing is what is checked. At
            // 60 frames a second, 6 or 7 frames are roughly a tenth of a second.
            if (scores.got.size() > n) frames.push_back(i);
        }
        EXPECT_TRUE(std::all_of(scores.got.begin(), scores.got.end(), [](int s) { return s == 1; }));
    }
    // 180 frames with gaps of at most 7 leave room for at least 25 points, so 20 is a loose lower
    // bound that also gives the gap loop enough to look at.
    ASSERT_GE(frames.size(), 20u);
    for (std::size_t k = 1; k < frames.size(); ++k) {
        const int gap = frames[k] - frames[k - 1];
        EXPECT_TRUE(gap == 6 || gap == 7) << gap;
    }

    // The start frees the body and puts the car model under it, both within the event, so no frame
    // is needed before the checks.
    game::UIMessager::StartGameEvent.Raise();
    EXPECT_FALSE(body->isKinematic);
    ASSERT_EQ(o->children().size(), 1u);
    GameObject* model = o->children().front();
    EXPECT_EQ(model->name, "CarModel");
    EXPECT_EQ(model->transform().localPosition(), Vec3(0, 0, 0));
    EXPECT_NEAR(math::Angle(model->transform().localRotation(), math::Identity()), 0, 1e-3);
    game::UIMessager::StartGameEvent.Raise();
    EXPECT_EQ(o->children().size(), 1u) << "a car that still has its model keeps it";
}

}  // namespace
