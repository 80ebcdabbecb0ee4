/*
 * Builds a three by three field of flat tiles and checks how the ground surveys it. The same scene
 * is then changed step by step, with a tile switched off, moved away, lifted and put back, and the
 * survey is taken anew after each change. The steps depend on their order, since each starts from
 * the state the one before left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Ground.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

// Nine tiles 30 across side by side, centred on (60, 0, 0): the ground fills the square they
// span only while all of them lie flat side by side; a tile missing, away or lifted leaves a
// hole a clear must fill.
TEST(Ground, CoversTheSquareItsMeshesFillOnlyWhileTheyLieFlatSideBySide) {
    Scene scene(1);
    Ground* ground = nullptr;
    std::vector<GameObject*> tiles;
    scene.Build([&] {
        GameObject* parent = scene.CreateObject("Tiles");
        ground = parent->AddComponent<Ground>();
        // Ten units across, and the scale of 3 below makes it 30, equal to the spacing of the
        // centres, so neighbours meet without gap or overlap.
        MeshPtr tile = MeshBuilder::Plane(10, 10, 2);
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) {
                GameObject* t = scene.CreateObject("Tile", parent);
                t->transform().SetPosition({i * 30.0f + 60, 0, j * 30.0f});
                t->transform().SetLocalScale({3, 1, 3});
                t->AddComponent<MeshRenderer>(tile, nullptr);
                // Order matters later: i runs outermost, so index 4 is the middle tile at (60, 0,
                // 0) and index 8 the corner at (90, 0, 30).
                tiles.push_back(t);
            }
    });
    Ground::Survey s = ground->Look();
    EXPECT_TRUE(s.flat);
    EXPECT_EQ(s.meshes.size(), 9u);
    ASSERT_TRUE(s.cover);
    // The cover holds least x, least z, greatest x and greatest z: 30 - 15 = 15, -30 - 15 = -45,
    // 90 + 15 = 105 and 30 + 15 = 45.
    EXPECT_NEAR(s.cover->x, 15, 0.1f);
    EXPECT_NEAR(s.cover->y, -45, 0.1f);
    EXPECT_NEAR(s.cover->z, 105, 0.1f);
    EXPECT_NEAR(s.cover->w, 45, 0.1f);
    EXPECT_TRUE(s.Spans(Bounds{{80, -10, 40}, {84, -9, 44}})) << "under a corner tile";
    // The box ends at x = 110, past the edge at 105.
    EXPECT_FALSE(s.Spans(Bounds{{100, -10, 40}, {110, -9, 44}})) << "reaching past the edge";

    tiles[4]->SetActive(false);
    EXPECT_FALSE(ground->Look().cover) << "a tile missing from the middle";
    EXPECT_TRUE(ground->Look().Spans(Bounds{{80, -10, 40}, {84, -9, 44}})) << "the tiles still hide what is under them";
    tiles[4]->SetActive(true);
    // At x = 180 the tile spans 165 to 195, clear of the edge at 105.
    tiles[8]->transform().SetPosition({90 + 90, 0, 30});
    EXPECT_FALSE(ground->Look().cover) << "a tile away from the others";
    tiles[8]->transform().SetPosition({90, 0.5f, 30});
    s = ground->Look();
    EXPECT_FALSE(s.cover) << "a tile above the ground";
    EXPECT_FALSE(s.flat);
    tiles[8]->transform().SetPosition({90, 0, 30});
    EXPECT_TRUE(ground->Look().cover);
    EXPECT_EQ(RenderWorld::Ensure(scene).ground(), ground);
    tiles[0]->parent()->SetActive(false);
    EXPECT_EQ(RenderWorld::Ensure(scene).ground(), nullptr) << "the tiles switched off";
}

}  // namespace
}  // namespace engine
