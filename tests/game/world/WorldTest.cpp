/*
 * Tests the parts of the game world that react to the player or the mode: ground tiles and texture
 * that follow the camera rig, the sky choice, the switch between the two modes' grounds, and skid
 * marks. Each test builds its own small scene, or the full game scene, then moves an object or
 * sets a mode, runs a frame or calls the manager, and checks what changed in the scene. The mode
 * and play state live in static members of DataController, so they outlast a test's scene and are
 * set by the tests that depend on them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../GameFixture.h"
#include "engine/core/MathHelpers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Ground.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/content/GameScene.h"
#include "game/core/DataController.h"
#include "game/player/CamManager.h"
#include "game/world/ChaseModeGround.h"
#include "game/world/ChaseModePlane.h"
#include "game/world/SceneManager.h"
#include "game/world/SkidMark.h"
#include "game/world/SkyBoxManager.h"

using namespace engine;
using DC = game::DataController;

namespace {

// A camera rig and one 30-unit tile (a 10-unit mesh at scale 3).
struct TileFixture : GameFixture {
    GameObject* rig = nullptr;
    GameObject* tile = nullptr;
    TileFixture() {
        scene.Build([&] {
            rig = scene.CreateObject("dadCamera");
            scene.CreateObject("CamManager")->AddComponent<game::CamManager>()->dadCamera = rig;
            tile = scene.CreateObject("Tile");
            tile->transform().SetLocalScale({3, 1, 3});
            tile->AddComponent<game::ChaseModePlane>();
        });
        // One frame passes with the rig and tile both at the origin before a test moves the rig.
        Frame();
    }
};

// The trigger distance is 2L = 60 and the jump is 3L = 90, taken separately on x and z. With the
// rig at z = 60 the tile stays at 0; at z = 60.01 it moves to 90, and at -60.01 to -90.
TEST(ChaseModePlane, TileLeapfrogsOnlyOnceMoreThanTwoLengthsAway) {
    struct Case {
        Vec3 rig;
        Vec3 tileAfter;
    };
    const float L = 30;
    const Case cases[] = {
        {{0, 0, 2 * L}, {0, 0, 0}},              // exactly 2L behind: stays
        {{0, 0, 2 * L + 0.01f}, {0, 0, 3 * L}},  // just more: jumps ahead
        {{0, 0, -2 * L - 0.01f}, {0, 0, -3 * L}},
        {{2 * L + 1, 0, -2 * L - 1}, {3 * L, 0, -3 * L}},  // both axes in one frame
    };
    for (const Case& c : cases) {
        // A new fixture for each case puts the tile back at the origin; a tile that had already
        // jumped would shift the distances of the next case.
        TileFixture f;
        EXPECT_FLOAT_EQ(f.tile->GetComponent<game::ChaseModePlane>()->planeLength, L);
        f.rig->transform().SetPosition(c.rig);
        f.Frame();
        EXPECT_EQ(f.tile->transform().position(), c.tileAfter) << c.rig.x << "," << c.rig.z;
    }
}

TEST(ChaseModeGround, TextureOffsetFollowsTheRig) {
    TileFixture f;
    GameObject* plane = nullptr;
    f.scene.Build([&] {
        plane = f.scene.CreateObject("Ground", f.rig);
        plane->AddComponent<MeshRenderer>(nullptr, std::make_shared<Material>("Grass"));
        auto* g = plane->AddComponent<game::ChaseModeGround>();
        g->plane = plane;
        g->uvSpeed = 0.25f;
    });
    f.rig->transform().SetPosition({8, 0, -4});
    f.Frame();
    // The offset comes from the rig's position times uvSpeed with the sign turned: -(8 * 0.25) =
    // -2 and -(-4 * 0.25) = 1. A second frame with the rig standing still must leave it there, not
    // add to it.
    f.Frame();
    EXPECT_EQ(plane->GetComponent<MeshRenderer>()->material()->GetTextureOffset(Material::kMainTex), Vec2(-2, 1));
}

struct SkyFixture : GameFixture {
    game::SkyBoxManager* sky = nullptr;
    SkyFixture() {
        scene.Build([&] {
            sky = scene.CreateObject("Sky")->AddComponent<game::SkyBoxManager>();
            // The order matters: the tests look materials up by index, so 0 is sunset and 3 is
            // plain, the one without a rotation array.
            for (const char* name : {"sunset", "snowMountain", "coolField", "plain"}) {
                auto m = std::make_shared<Material>(name, MaterialKind::Sky);
                // 7 is in none of the arrays below, so a material that still has it was never
                // turned. The arrays share no value either, so a rotation shows which array it
                // came from.
                m->SetInt(Material::kRotation, 7);
                sky->skyBoxes.push_back(m);
            }
            sky->sunsetArray = {10, 20};
            sky->snowMountainArray = {30};
            sky->coolFieldArray = {40, 50, 60};
        });
    }
};

TEST(SkyBoxManager, UsesEverySkyOncePerCycleAndTurnsOnlyTheNamedOnes) {
    SkyFixture f;
    auto* settings = f.scene.GetSystem<RenderSettings>();
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::vector<std::string> seen;
        for (int i = 0; i < 4; ++i) {
            f.sky->ChangeSkyBox();
            seen.push_back(settings->skybox->name);
        }
        // The order within a cycle is random, so the names are sorted before comparing; a repeated
        // sky would push another out and fail the match.
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, (std::vector<std::string>{"coolField", "plain", "snowMountain", "sunset"})) << cycle;
        // The fourth draw leaves the list empty; it is filled again only by the next draw.
        EXPECT_TRUE(f.sky->availableMat.empty());
    }
    // By now each sky has been shown three times, so every material with an array has had its
    // rotation set.
    auto rotation = [&](int i) { return f.sky->skyBoxes[i]->GetInt(Material::kRotation); };
    EXPECT_TRUE(rotation(0) == 10 || rotation(0) == 20);
    EXPECT_EQ(rotation(1), 30);
    EXPECT_TRUE(rotation(2) >= 40 && rotation(2) <= 60 && rotation(2) % 10 == 0);
    EXPECT_EQ(rotation(3), 7) << "another name keeps its rotation";
}

TEST(SkyBoxManager, TheLastEntryIsChosenWhateverTheDrawThenTheListRefills) {
    SkyFixture f;
    f.sky->availableMat = {2};
    EXPECT_EQ(f.sky->GetNewSkyBoxMatIndex(), 2);
    EXPECT_TRUE(f.sky->availableMat.empty());
    f.sky->GetNewSkyBoxMatIndex();
    // The draw on the empty list first puts back all four indices, then takes one out, which
    // leaves three.
    EXPECT_EQ(f.sky->availableMat.size(), 3u);
}

TEST(SceneManager, LoopDriveShowsTheTrackAndTurnsTheObstaclesByRandomWholeDegrees) {
    GameFixture f;
    game::SceneManager* manager = nullptr;
    GameObject* track = nullptr;
    GameObject* centre = nullptr;
    f.scene.Build([&] {
        track = f.scene.CreateObject("driveModeGround");
        centre = f.scene.CreateObject("obstacleCenter", track);
        manager = f.scene.CreateObject("SceneManager")->AddComponent<game::SceneManager>();
        manager->driveModeGround = track;
        manager->obstacleCenter = centre;
    });
    DC::gameMode = DC::GameMode::LoopDrive;
    float total = 0;
    for (int i = 0; i < 4; ++i) {
        Vec3 before = centre->transform().forward();
        manager->Reset();
        float turn = math::SignedAngle(before, centre->transform().forward(), Vec3(0, 1, 0));
        // SignedAngle gives a turn of 350 degrees as -10; adding 360 brings it back to 350, so the
        // total counts every turn in the same direction.
        total += turn < 0 ? turn + 360 : turn;
    }
    EXPECT_TRUE(track->activeSelf());
    float expected = math::Repeat(total, 360);
    // DeltaAngle compares around the circle, so 359.99 and 0.01 count as 0.02 apart and not as
    // almost a full turn.
    EXPECT_NEAR(math::DeltaAngle(math::EulerAngles(centre->transform().rotation()).y, expected), 0, 0.05f);
    DC::gameMode = DC::GameMode::CarVsCops;
    manager->Reset();
    EXPECT_FALSE(track->activeSelf());
}

// Each mode shows its own ground: the CarVsCops tiles and their roads only outside LoopDrive,
// where they would run under the loop track and lead nowhere; the plane under them in both, but
// drawn only in LoopDrive, as the tiles cover it in CarVsCops.
TEST(SceneManager, LoopDriveHidesTheCarVsCopsRoadsAndCarVsCopsShowsThem) {
    GameFixture f;
    game::BuildGameScene(f.scene);
    f.Frame();
    auto* manager = game::SceneManager::Instance();
    ASSERT_NE(manager, nullptr);
    GameObject* tiles = f.scene.FindAny("ChaseModeTiles");
    GameObject* track = f.scene.FindAny("driveModeGround");
    GameObject* plane = f.scene.FindAny("ChaseModeGround");
    ASSERT_TRUE(tiles && track && plane);
    auto shownRoads = [&] {
        int n = 0;
        // Nothing here checks whether a tile is active, so the count of 0 in LoopDrive relies on
        // the search passing over inactive children.
        for (auto* r : tiles->GetComponentsInChildren<MeshRenderer>())
            if (r->sharedMaterial() && r->sharedMaterial()->name == "GroundTile") ++n;
        return n;
    };
    EXPECT_EQ(shownRoads(), 9) << "the menus drive over the CarVsCops ground";
    EXPECT_FALSE(plane->GetComponent<MeshRenderer>()->enabled());
    // LoopDrive comes twice so that the switch is checked in both directions, including hiding the
    // tiles again after they were shown.
    for (auto mode : {DC::GameMode::LoopDrive, DC::GameMode::CarVsCops, DC::GameMode::LoopDrive}) {
        DC::gameMode = mode;
        manager->Reset();
        f.Frame();
        bool loop = mode == DC::GameMode::LoopDrive;
        EXPECT_EQ(track->activeInHierarchy(), loop);
        EXPECT_EQ(tiles->activeInHierarchy(), !loop);
        EXPECT_EQ(shownRoads(), loop ? 0 : 9);
        EXPECT_TRUE(plane->activeInHierarchy());
        EXPECT_EQ(plane->GetComponent<MeshRenderer>()->enabled(), loop);
        // The tiles are the ground the renderer knows, and the camera's whole view falls on
        // them; the loop track is not.
        const Camera* camera = Camera::Main(f.scene);
        ASSERT_NE(camera, nullptr);
        const Ground* ground = RenderWorld::Ensure(f.scene).ground();
        EXPECT_EQ(ground != nullptr, !loop);
        if (ground) {
            // 450.0f keeps the division in floating point, giving 0.5625 for a portrait view; with
            // whole numbers it would be 0.
            EXPECT_TRUE(camera->FarthestOnPlane(450.0f / 800, 0, ground->Look().cover));
        }
    }
    // The mode is static and would otherwise stay LoopDrive after this test.
    DC::gameMode = DC::GameMode::CarVsCops;
}

TEST(SkidMark, AMarkRidesWhileOnTheGroundAndIsLeftWhenTheWheelLeavesItOnlyWhilePlaying) {
    GameFixture f;
    GameObject* wheel = nullptr;
    f.scene.Build([&] {
        auto* ground = f.scene.CreateObject("Ground")->AddComponent<BoxCollider>();
        ground->size = {20, 1, 20};
        // A box 1 high centred at -0.5 has its top at y = 0, so the wheel at 0.05 counts as on the
        // ground and at 1 as in the air.
        ground->center = {0, -0.5f, 0};
        wheel = f.scene.CreateObject("Wheel");
        wheel->transform().SetPosition({0, 0.05f, 0});
        auto* skid = wheel->AddComponent<game::SkidMark>();
        skid->skidMarkPrefab = {"SkidMark", [](Scene& s, GameObject* parent) { return s.CreateObject("SkidMark", parent); }};
    });
    auto* skid = wheel->GetComponent<game::SkidMark>();
    ASSERT_TRUE(skid->skidMark);
    // Kept as a plain pointer because the component lets go of the mark once the wheel lifts,
    // while the object itself stays in the scene.
    GameObject* first = skid->skidMark;
    wheel->transform().SetPosition({3, 1, 0});  // in the air
    DC::gameState = DC::GameState::Pause;
    f.Frame();
    EXPECT_EQ(skid->skidMark.get(), first) << "kept while paused";
    DC::gameState = DC::GameState::Playing;
    f.Frame();
    EXPECT_FALSE(skid->skidMark);
    EXPECT_EQ(first->parent(), nullptr);
    // The mark had moved with the wheel as its child, so once detached it stays where the wheel
    // was in the frame that released it.
    EXPECT_EQ(first->transform().position(), Vec3(3, 1, 0));
    wheel->transform().SetPosition({1, 0.05f, 0});
    f.Frame();
    ASSERT_TRUE(skid->skidMark);
    // Landing makes a new mark under the wheel; the one left behind is not picked up again.
    EXPECT_NE(skid->skidMark.get(), first);
    EXPECT_EQ(skid->skidMark->parent(), wheel);
}

}  // namespace
