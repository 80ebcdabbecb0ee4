#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/content/GameScene.h"

// The whole game scene builds and runs headless on the fixture's systems.
TEST(GameFixture, GameSceneBuildsAndRuns) {
    GameFixture f;
    game::BuildGameScene(f.scene);
    f.Frames(120);
    EXPECT_GT(f.scene.ObjectCount(), 0u);
}
