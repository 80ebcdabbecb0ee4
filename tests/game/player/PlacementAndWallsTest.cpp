/*
 * Places the player's car according to the stored skin and the game mode, and puts it against the
 * walls of the loop track to measure how it is turned away. The placement tests write their
 * preferences or mode first, since GeneratePlayer() acts on them. The wall tests choose LoopDrive,
 * reset the scene, start a run and only then move the car, so the next frame makes the contact.
 * From there they follow the colliding flag, the health and the heading frame by frame.
 */
#include "PlayerFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/CamManager.h"
#include "game/player/PlayerCollision.h"
#include "game/player/SkinManager.h"
#include "game/world/SceneManager.h"

using namespace engine;
using DC = game::DataController;

namespace {

TEST(PlayerPlacement, SkinIndexPicksMeshModTenAndItsOwnTexture) {
    // Pairs of one-based skin and zero-based model. Models repeat every ten skins, so 11 gives (11
    // - 1) % 10 = 0 and 30 gives 9, while the texture index is simply skin - 1: skin 11 shares the
    // model of skin 1 but has texture 10.
    const std::pair<int, int> cases[] = {{1, 0}, {11, 0}, {30, 9}, {7, 6}};
    for (auto [skin, mesh] : cases) {
        PlayerFixture f;
        f.prefs.SetInt("UsingSkinIndex", skin);
        f.manager().GeneratePlayer();
        game::SkinManager& skins = *game::SkinManager::Instance();
        auto* renderer = f.car().GetComponent<MeshRenderer>();
        EXPECT_EQ(renderer->mesh, skins.carMeshObjs[mesh]->GetComponent<MeshRenderer>()->mesh) << skin;
        EXPECT_EQ(renderer->material()->mainTexture, skins.carTextures[skin - 1]) << skin;
    }
}

TEST(PlayerPlacement, SkinCatalogueHasTenDistinctModelsAndThirtyDistinctTextures) {
    PlayerFixture f;
    game::SkinManager& skins = *game::SkinManager::Instance();
    ASSERT_EQ(skins.carMeshObjs.size(), 10u);
    ASSERT_EQ(skins.carTextures.size(), 30u);
    for (const auto& t : skins.carTextures) t->Paint();
    // Starting j at i + 1 compares each pair once and keeps an item from being compared with
    // itself.
    for (std::size_t i = 0; i < 30; ++i)
        for (std::size_t j = i + 1; j < 30; ++j)
            EXPECT_NE(skins.carTextures[i]->rgba, skins.carTextures[j]->rgba) << i << " " << j;
    for (std::size_t i = 0; i < 10; ++i)
        for (std::size_t j = i + 1; j < 10; ++j)
            EXPECT_NE(skins.MeshOfSkin(int(i) + 1)->positions, skins.MeshOfSkin(int(j) + 1)->positions);
    // The default of 0 makes this fail when nothing is stored, so skin 1 must have been marked
    // explicitly.
    EXPECT_EQ(f.prefs.GetInt("CarLock1", 0), 1);
}

TEST(PlayerPlacement, AStoredSkinOutsideTheCatalogueFallsBackToSkinOne) {
    // One value just below the range 1 to 30, one just above it and one negative; used as skin -
    // 1, each would index outside the textures.
    for (int skin : {0, 31, -4}) {
        PlayerFixture f;
        LogCapture log;
        f.prefs.SetInt("UsingSkinIndex", skin);
        f.manager().GeneratePlayer();
        EXPECT_EQ(f.car().GetComponent<MeshRenderer>()->material()->mainTexture,
                  game::SkinManager::Instance()->carTextures[0]);
        EXPECT_TRUE(log.Contains("No skin " + std::to_string(skin) + ", using skin 1"));
    }
}

TEST(PlayerPlacement, LoopDriveAfterCarVsCopsStartsAtTheLoopPositionFacingForwardWithOneBox) {
    PlayerFixture f;
    // A run in the other mode with a hit taken leaves the car moved and damaged, so the checks
    // below show that placement really restores it.
    f.StartRun(DC::GameMode::CarVsCops);
    f.Frames(30);
    f.car().GetHurt();
    DC::gameMode = DC::GameMode::LoopDrive;
    f.manager().GeneratePlayer();
    game::CamManager::Instance()->InitCameraPos();
    EXPECT_EQ(f.carTransform().position(), f.manager().playerLoopInitPos);
    EXPECT_NEAR(math::Angle(f.carTransform().rotation(), math::Identity()), 0, 1e-3);
    // The order of the two boxes matters: LoopDrive uses the first and leaves the second off.
    auto boxes = f.car().gameObject().GetComponents<BoxCollider>();
    EXPECT_TRUE(boxes[0]->enabled());
    EXPECT_FALSE(boxes[1]->enabled());
    EXPECT_EQ(f.car().currentHealth, 3) << "placement resets the car";
    EXPECT_EQ(game::CamManager::Instance()->dadCamera->transform().position(), f.manager().playerLoopInitPos);
    EXPECT_FALSE(f.car().trailLeft->gameObject().activeSelf());
    // At 60 frames a second this is about 0.42 s, just past the delay.
    f.Frames(25);
    EXPECT_TRUE(f.car().trailLeft->gameObject().activeSelf()) << "trails come back 0.4 s later";
}

// The car put against a loop wall during a run; returns the wall's turn.
struct WallCase {
    const char* name;
    Vec3 position;
    // Degrees around the vertical axis: 0 faces +z and -90 faces -x, which from x = 3.5 points at
    // the inner wall.
    float heading;
    float turn;  // + clockwise from above; head-on turns either way
};

TEST(LoopWalls, TurnTheCarAwayByAtLeast135AndBlockSteering) {
    // The sign follows from the side the wall is on. At x = 3.5 with heading 0 the inner wall is
    // on the car's left, so it turns clockwise, +135; with heading 180 the wall is on its right,
    // giving -135.
    const WallCase cases[] = {
        {"inner head-on", {3.5f, 0, 0}, -90, 180},
        {"inner graze", {3.5f, 0, 0}, 0, 135},
        {"inner graze other way", {3.5f, 0, 0}, 180, -135},
        {"outer head-on", {0, 0, 6.5f}, 0, 180},
    };
    for (const WallCase& c : cases) {
        PlayerFixture f;
        DC::gameMode = DC::GameMode::LoopDrive;
        // The mode is set before the reset, because StartRun() receives it only afterwards.
        game::SceneManager::Instance()->Reset();
        f.StartRun(DC::GameMode::LoopDrive);
        f.carTransform().SetPositionAndRotation(c.position, math::Euler(0, c.heading, 0));
        f.Frame();
        EXPECT_TRUE(f.data().isLoopModeCollidingWall) << c.name;
        EXPECT_EQ(f.car().currentHealth, 2) << c.name;
        // The wall is told from z alone: 6.5 means the outer one and 0 the inner one. A new case
        // at the outer wall needs a z above 6 to be matched with it.
        const char* wall = c.position.z > 6 ? "OuterWall" : "InnerWall";
        auto* collision = f.scene.Find(wall)->GetComponent<game::PlayerCollision>();
        EXPECT_NEAR(collision->TurnAngle(), std::abs(c.turn), 0.01f) << c.name;
        // A head-on contact may turn either way, so its sign is left unchecked.
        if (std::abs(c.turn) < 180) {
            EXPECT_EQ(math::Sign(f.move().CurrentRotAngle()), math::Sign(c.turn)) << c.name;
        }
        EXPECT_GT(std::abs(f.move().CurrentRotAngle()), 40) << "not clamped while bouncing: " << c.name;
    }
}

// A graze gives the steering back within a quarter second, when the car is in the middle band
// again with most of the turn still to come; the rest must not be cut to the steering limit.
TEST(LoopWalls, TheWallsTurnCompletesAfterTheSteeringIsGivenBack) {
    const WallCase cases[] = {
        {"inner graze", {3.5f, 0, 0}, 0, 135},
        {"inner graze other way", {3.5f, 0, 0}, 180, -135},
        {"outer graze", {0, 0, 6.5f}, 90, 135},
        {"inner head-on", {3.5f, 0, 0}, -90, -180},
    };
    for (const WallCase& c : cases) {
        PlayerFixture f;
        DC::gameMode = DC::GameMode::LoopDrive;
        game::SceneManager::Instance()->Reset();
        f.StartRun(DC::GameMode::LoopDrive);
        f.carTransform().SetPositionAndRotation(c.position, math::Euler(0, c.heading, 0));
        // Heading change from the contact until the car meets a wall again (or 1.5 s).
        float turned = 0, last = c.heading;
        bool released = false;
        for (int frame = 0; frame < 90; ++frame) {
            f.Frame();
            // Tested before released is updated, so the first contact cannot end the loop. Leaving
            // before the addition also keeps the turn of a second contact out of the sum.
            if (released && f.data().isLoopModeCollidingWall) break;
            released = released || !f.data().isLoopModeCollidingWall;
            turned += math::DeltaAngle(last, f.Heading());
            last = f.Heading();
        }
        EXPECT_TRUE(released) << c.name;
        if (std::abs(c.turn) < 180) {
            EXPECT_EQ(math::Sign(turned), math::Sign(c.turn)) << c.name;
        }
        // Ten degrees of slack: a graze must turn more than 125 and a head-on contact more than
        // 170.
        EXPECT_GT(std::abs(turned), std::abs(c.turn) - 10) << c.name;
    }
}

TEST(LoopWalls, AContactDuringProtectionTurnsButCostsNothingAndTheBounceEnds) {
    PlayerFixture f;
    DC::gameMode = DC::GameMode::LoopDrive;
    game::SceneManager::Instance()->Reset();
    f.StartRun(DC::GameMode::LoopDrive);
    // Protection starts before the car is moved, so the contact in the next frame already falls
    // within it.
    f.car().SetInProtectionMode();
    f.carTransform().SetPositionAndRotation({3.5f, 0, 0}, math::Euler(0, -90, 0));
    f.Frame();
    EXPECT_EQ(f.car().currentHealth, 3);
    EXPECT_TRUE(f.data().isLoopModeCollidingWall);
    int frames = 0;
    // The cap lies a little above the 90 frames allowed, so a bounce that never ends fails the
    // check below instead of hanging the test.
    while (f.data().isLoopModeCollidingWall && frames < 95) {
        f.Frame();
        ++frames;
    }
    EXPECT_LE(frames, 90) << "released after 1.5 s at the latest";
    f.Frames(20);  // the rest of the turn fades out
    // The car came in at -90, which is 270; a full reversal to 90 would give 180 here.
    EXPECT_GT(std::abs(math::DeltaAngle(270, f.Heading())), 160) << "turned round, back in the track";
    // The contact was 3.5 from the centre, so more than 4 means the car has moved outwards, away
    // from the inner wall.
    EXPECT_GT(math::Magnitude(f.carTransform().position()), 4);
}

}  // namespace
