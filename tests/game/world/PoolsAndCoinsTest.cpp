/*
 * Tests the object pools and the coins drawn from them. The pool tests use one small pool of three
 * plain copies and check which copy a spawn takes, how the queue turns and whether a copy is
 * switched on before it is placed. The coin tests start a run through ChaseFixture, put a coin or
 * the car somewhere by hand, run a frame and read back positions, the wallet in the prefs and the
 * sounds played. The run must be started before a coin is looked for, and a frame must pass before
 * a move shows its effect.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../GameFixture.h"
#include "../enemies/ChaseFixture.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/MathHelpers.h"
#include "game/world/Coin.h"
#include "game/world/CoinManager.h"
#include "game/world/PoolManager.h"

using namespace engine;
using DC = game::DataController;

namespace {

// Notes where its object stands each time it is switched on.
struct EnableProbe : Component {
    // One entry for each enable, so its size also counts how often the copy was switched on.
    std::vector<Vec3> seenAt;
    void OnEnable() override { seenAt.push_back(transform().position()); }
};

// One pool of three plain copies, renamed A, B, C in queue order.
struct PoolFixture : GameFixture {
    game::PoolManager* pools = nullptr;
    // Holds the copies in their first order, so abc[1] stays B however far the queue has turned
    // since.
    std::vector<GameObject*> abc;
    PoolFixture() {
        scene.Build([&] {
            pools = scene.CreateObject("Pools")->AddComponent<game::PoolManager>();
            Template plain{"Plain", [](Scene& s, GameObject* parent) {
                               GameObject* o = s.CreateObject("Plain", parent);
                               o->AddComponent<EnableProbe>();
                               return o;
                           }};
            pools->pools = {{"Plain", plain, 3}};
        });
        Frame();
        // One name for each of the 3 copies asked for above; a larger pool needs more names here,
        // as the index is not checked.
        const char* names[] = {"A", "B", "C"};
        int i = 0;
        for (const auto& o : pools->poolDictionary.at("Plain")) {
            o->name = names[i++];
            abc.push_back(o.get());
        }
    }
    // Joins the names from the front of the queue to its back, so a turn of the queue shows as a
    // plain string.
    std::string Order() const {
        std::string out;
        for (const auto& o : pools->poolDictionary.at("Plain")) out += o->name;
        return out;
    }
};

TEST(PoolManager, BuildsEveryCopyOnceIdleAndInOrder) {
    PoolFixture f;
    ASSERT_EQ(f.abc.size(), 3u);
    for (GameObject* o : f.abc) EXPECT_FALSE(o->activeSelf()) << o->name;
    EXPECT_EQ(f.pools->PoolSize("Plain"), 3);
    f.pools->BuildPools();  // a second call makes nothing more
    EXPECT_EQ(f.pools->PoolSize("Plain"), 3);
}

TEST(PoolManager, ASpawnTurnsTheQueueToTheFirstIdleCopy) {
    PoolFixture f;
    // With no idle copy the spawn has to pass all three before it gives up, and three steps bring
    // A to the front again.
    for (GameObject* o : f.abc) o->SetActive(true);
    EXPECT_EQ(f.pools->SpawnFromPool("Plain", Vec3(1, 2, 3), math::Identity()), nullptr) << "all in use";
    EXPECT_EQ(f.Order(), "ABC") << "one full turn leaves the order as it was";

    // Only B is idle now. The spawn moves A to the back (BCA), finds B and moves it to the back as
    // well, which gives CAB.
    f.abc[1]->SetActive(false);
    const Quat turned = math::Euler(0, 90, 0);
    GameObject* got = f.pools->SpawnFromPool("Plain", Vec3(1, 2, 3), turned);
    EXPECT_EQ(got, f.abc[1]);
    EXPECT_EQ(f.Order(), "CAB");
    EXPECT_TRUE(got->activeSelf());
    EXPECT_EQ(got->transform().position(), Vec3(1, 2, 3));
    // Compared by the angle between the two, since rounding may leave the single components
    // slightly different.
    EXPECT_NEAR(math::Angle(got->transform().rotation(), turned), 0, 1e-3);
}

TEST(PoolManager, TheCopysEnableHookRunsBeforeItIsPlaced) {
    PoolFixture f;
    auto* probe = f.abc[0]->GetComponent<EnableProbe>();
    // Anything noted earlier is dropped, so the one entry expected below can only come from the
    // spawn.
    probe->seenAt.clear();
    // A is idle and at the front of the queue, so it is the copy the spawn takes. It waits at a
    // place unlike the target, so the noted position tells whether the hook ran before or after
    // the move.
    f.abc[0]->transform().SetPosition(Vec3(-4, 0, -4));
    f.pools->SpawnFromPool("Plain", Vec3(9, 0, 9), math::Identity());
    ASSERT_EQ(probe->seenAt.size(), 1u);
    EXPECT_EQ(probe->seenAt[0], Vec3(-4, 0, -4));
    EXPECT_EQ(f.abc[0]->transform().position(), Vec3(9, 0, 9));
}

TEST(PoolManager, AnUnknownTagWarnsAndGivesNothing) {
    PoolFixture f;
    LogCapture log;
    EXPECT_EQ(f.pools->SpawnFromPool("Tank", Vec3(0), math::Identity()), nullptr);
    EXPECT_TRUE(log.Contains("Pool with tag Tank doesn't exist! "));
    EXPECT_EQ(f.pools->PoolSize("Tank"), 0);
}

TEST(PoolManager, TheGameSceneHasEveryPoolTheChaseNeeds) {
    ChaseFixture f;
    // An unknown tag has size 0, so a size of at least 1 also proves that the pool exists.
    for (const char* tag : {"SmallPoliceCar", "BigPoliceCar", "Missile", "Helicopter", "Coin"})
        EXPECT_GE(f.pools().PoolSize(tag), 1) << tag;
    EXPECT_EQ(f.pools().PoolSize("Coin"), 8) << "one coin per grid cell";
    // Enemy copies carry their kind's word in their name.
    const std::pair<const char*, game::EnemyCar::Kind> kinds[] = {{"SmallPoliceCar", game::EnemyCar::Kind::Small},
                                                                 {"BigPoliceCar", game::EnemyCar::Kind::Big},
                                                                 {"Missile", game::EnemyCar::Kind::Missile}};
    for (auto [tag, kind] : kinds)
        for (const auto& o : *f.pools().QueueOf(tag)) EXPECT_EQ(game::EnemyCar::KindOf(o->name), kind) << o->name;
}

// --- coins ---------------------------------------------------------------------------------

// The coins of a CarVsCops run around a car that stands still.
struct CoinRun : ChaseFixture {
    // Side of one grid cell, read from the coin manager once the run has started.
    float g = 0;
    CoinRun() {
        StartQuietRun(DC::GameMode::CarVsCops);
        g = coins().gridLength;
    }
    // Needs a coin that is switched on, as front() of an empty list is undefined; the run started
    // in the constructor lays eight.
    GameObject* AnyCoin() { return Active("Coin").front(); }
};

TEST(Coins, ACarVsCopsRunLaysOneCoinInEachCellAroundTheCarAndNoneUnderIt) {
    CoinRun f;
    const std::vector<GameObject*> placed = f.Active("Coin");
    ASSERT_EQ(placed.size(), 8u);
    const Vec3 car = f.carTransform().position();
    std::set<std::pair<int, int>> cells;
    for (GameObject* c : placed) {
        const Vec3 d = c->transform().position() - car;
        EXPECT_EQ(d.y, 0);
        EXPECT_LE(std::abs(d.x), 2 * f.g);
        EXPECT_LE(std::abs(d.z), 2 * f.g);
        // Sorts an offset along one axis into -1, 0 or 1: with g = 10, -12 gives -1, 7 gives 0 and
        // 15 gives 1. An offset of exactly g still counts as the middle.
        auto cell = [&](float v) { return v < -f.g ? -1 : v > f.g ? 1 : 0; };
        cells.insert({cell(d.x), cell(d.z)});
    }
    // Eight different cells out of nine, with (0, 0) not among them, mean that each outer cell has
    // exactly one coin.
    EXPECT_EQ(cells.size(), 8u);
    EXPECT_EQ(cells.count({0, 0}), 0u) << "the middle cell stays empty";
}

TEST(Coins, ACellPastTheGridWarnsAndTakesAFixedOffset) {
    CoinRun f;
    LogCapture log;
    // The grid has eight outer cells, so 9 is past its end. The result is then the car's position
    // plus (1, 0, 1), whatever the cell size.
    EXPECT_EQ(f.coins().GetNewCoinPos(9), f.carTransform().position() + Vec3(1, 0, 1));
    EXPECT_TRUE(log.Contains("too much coins in pool! index: 9"));
}

TEST(Coins, ACoinMoreThanTwoCellsFromTheCarJumpsThreeCellsTheOtherWay) {
    // Offsets are multiples of the cell size g, while y and yAfter are plain heights.
    struct Case {
        Vec3 offset;  // from the car, in cells
        float y;
        Vec3 after;   // in cells
        float yAfter;
    };
    // Just enough to be past the limit of two cells after rounding: a coin at -2.01 cells goes to
    // -2.01 + 3 = 0.99.
    const float e = 0.01f;
    const Case cases[] = {
        {{0, 0, -2}, 0, {0, 0, -2}, 0},            // exactly two cells behind: stays
        {{0, 0, -2 - e}, 0, {0, 0, 1 - e}, 0},     // further: three cells ahead
        {{0, 0, 2 + e}, 0, {0, 0, -1 + e}, 0},     // too far ahead: three cells back
        {{-2 - e, 0, 0}, 0, {1 - e, 0, 0}, 0},     // to the side
        {{2 + e, 0, 0}, 0, {-1 + e, 0, 0}, 0},
        {{2.5f, 0, -2.5f}, 0, {-0.5f, 0, 0.5f}, 0},  // both axes in one frame
        {{0, 0, -2}, -10, {0, 0, -2}, -10},        // a taken coin waits below the ground...
        {{0, 0, -2 - e}, -10, {0, 0, 1 - e}, 0},   // ...until it leapfrogs back onto it
        {{2 + e, 0, 1}, -10, {-1 + e, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        // A new run for each case, so that a jump or a height from the last case cannot carry
        // over.
        CoinRun f;
        GameObject* coin = f.AnyCoin();
        const Vec3 car = f.carTransform().position();
        coin->transform().SetPosition(car + c.offset * f.g + Vec3(0, c.y, 0));
        f.Frame();
        const Vec3 p = coin->transform().position();
        const Vec3 want = car + c.after * f.g;
        EXPECT_NEAR(p.x, want.x, 1e-3) << c.offset.x << "," << c.offset.z;
        EXPECT_NEAR(p.z, want.z, 1e-3) << c.offset.x << "," << c.offset.z;
        // The height is compared exactly, because it is either left alone or set to the ground; x
        // and z come from sums and get a small tolerance.
        EXPECT_EQ(p.y, c.yAfter) << c.offset.x << "," << c.offset.z << " y " << c.y;
    }
}

TEST(Coins, ATakenCoinComesBackWhenTheCarHasPassedIt) {
    CoinRun f;
    GameObject* coin = f.AnyCoin();
    // Wallet and sounds are noted before the touch and compared as differences, so their starting
    // values do not matter.
    const int wallet = f.prefs.GetInt("CoinsNum");
    const int sounds = f.audio->Count(AudioAction::Play, "EffectAudioSource", "coin");
    Vec3 spot = f.carTransform().position() + Vec3(0, 0, 0.8f);  // just in front of the bonnet
    coin->transform().SetPosition(spot);
    f.Frame(0.02f);  // one physics step
    EXPECT_EQ(f.prefs.GetInt("CoinsNum"), wallet + 1) << "the wallet gains one coin in the frame of the pick-up";
    EXPECT_EQ(f.audio->Count(AudioAction::Play, "EffectAudioSource", "coin"), sounds + 1);
    // The coin sinks but keeps its x and z, which the later jump starts from.
    EXPECT_EQ(coin->transform().position(), Vec3(spot.x, -10, spot.z));
    f.Frames(30);
    EXPECT_EQ(f.prefs.GetInt("CoinsNum"), wallet + 1) << "out of reach below the ground";

    // The car drives on past it: just over two cells and it is back, three cells ahead.
    f.carTransform().SetPosition(Vec3(spot.x, 0, spot.z + 2 * f.g + 0.5f));
    // The coin now lies 2g + 0.5 behind the car, so it jumps to spot.z + 3g, which is g - 0.5
    // ahead of the car, and its height returns to 0.
    f.Frame();
    EXPECT_EQ(coin->transform().position(), Vec3(spot.x, 0, spot.z + 3 * f.g));
    EXPECT_TRUE(coin->activeSelf());
}

TEST(Coins, TheGameOverPanelTakesTheCoinsOffTheField) {
    for (DC::GameMode mode : {DC::GameMode::CarVsCops, DC::GameMode::LoopDrive}) {
        ChaseFixture f;
        f.StartQuietRun(mode);
        // Without coins on the field first, the empty field expected below would prove nothing.
        ASSERT_FALSE(f.Active("Coin").empty());
        DC::topPanel = DC::TopPanel::GameOver;
        f.Frame();
        EXPECT_TRUE(f.Active("Coin").empty()) << game::ToString(mode);
    }
}

TEST(Coins, TheLoopDriveCoinJumpsAcrossTheLoopOntoATraceAndIsNeverUsedUp) {
    ChaseFixture f;
    f.StartQuietRun(DC::GameMode::LoopDrive);
    game::CoinManager& m = f.coins();
    ASSERT_EQ(f.Active("Coin").size(), 1u);
    GameObject* coin = m.loopModeCoin.get();
    ASSERT_NE(coin, nullptr);
    ASSERT_TRUE(coin->activeSelf());
    const int wallet = f.prefs.GetInt("CoinsNum");
    // Gathered over all takes, since a single jump need not show both traces.
    bool inner = false, outer = false;
    // The 15 degree turns alone add up to 24 * 15 = 360, so the jump is tried from all round the
    // loop.
    for (int take = 0; take < 24; ++take) {
        // Putting the coin on the car makes the touch without having to drive to it.
        coin->transform().SetPosition(f.carTransform().position());
        f.Frame(0.02f);
        ASSERT_EQ(f.prefs.GetInt("CoinsNum"), wallet + take + 1) << take;
        EXPECT_EQ(f.Active("Coin").size(), 1u);
        EXPECT_TRUE(coin->activeSelf());
        const Vec3 car = f.carTransform().position();
        const Vec3 p = coin->transform().position();
        // The centre of the loop is the origin, so the far side is the car's position with its
        // signs turned: with the car at (5, 0, 2) the coin must lie towards (-5, 0, -2). Heights
        // are left out, as only the direction on the ground counts.
        EXPECT_NEAR(math::Angle(Vec3(p.x, 0, p.z), Vec3(-car.x, 0, -car.z)), 0, 0.1f) << "far side of the centre";
        const float r = math::Magnitude(p);
        // The slack of 1e-4 lets a radius on the very edge of its band pass despite rounding.
        const bool onInner = r >= m.innerMinRadius - 1e-4f && r <= m.innerMaxRadius + 1e-4f;
        const bool onOuter = r >= m.outerMinRadius - 1e-4f && r <= m.outerMaxRadius + 1e-4f;
        EXPECT_TRUE(onInner || onOuter) << r;
        inner |= onInner;
        outer |= onOuter;
        // The car moves on round the loop a little between pick-ups.
        f.carTransform().RotateAround(Vec3(0, 0, 0), Vec3(0, 1, 0), 15);
        f.Frame(0.02f);  // the coin is away from the car for a step: the next pick-up is a fresh touch
    }
    EXPECT_TRUE(inner && outer) << "both traces come up";
    // The trace bands lie around the enemies' traces.
    const game::EnemyManager& e = f.enemies();
    // The bands may change in width, but each must still contain the enemy trace radius of the
    // same side.
    EXPECT_TRUE(m.innerMinRadius <= e.innerTraceRadius && e.innerTraceRadius <= m.innerMaxRadius);
    EXPECT_TRUE(m.outerMinRadius <= e.outerTraceRadius && e.outerTraceRadius <= m.outerMaxRadius);
}

}  // namespace
