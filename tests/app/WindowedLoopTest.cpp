#include <gtest/gtest.h>

#include "app/AppConfig.h"
#include "app/Session.h"
#include "app/WindowedLoop.h"
#include "engine/core/Scene.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/TestDisplay.h"  // tests/engine/gl
#include "engine/gl/Window.h"
#include "game/content/DemoScene.h"

namespace app {
namespace {

// Driven from outside, as a browser's animation frames drive it: each step is one whole frame,
// the last one says so, and a step after the end runs nothing.
TEST(WindowedLoop, EachStepRunsOneFrameUntilTheRunIsOver) {
    engine::testing::TestDisplay display;
    std::string error;
    auto window = engine::Window::Open(engine::WindowOptions{120, 160, "Pursuit test", false}, error);
    if (!window) GTEST_SKIP() << "no window could be opened on " << display.kind() << ": " << error;
    AppConfig config;
    config.frames = 3;
    config.dt = 1.0 / 60;
    engine::Scene scene(3);
    game::BuildDemoScene(scene);
    Session session(config);
    session.Attach(scene);
    WindowedLoop loop(scene, *window, session, config, WindowedLoop::Pacing::Caller);

    EXPECT_TRUE(loop.Step());
    EXPECT_EQ(scene.time.frameCount, 1);
    EXPECT_EQ(scene.screen.width, 120);
    EXPECT_GT(loop.renderer().lastFrame().drawCalls, 0);
    EXPECT_TRUE(loop.Step());
    EXPECT_FALSE(loop.Step());
    EXPECT_EQ(scene.time.frameCount, 3);
    EXPECT_FALSE(loop.Step());
    EXPECT_EQ(scene.time.frameCount, 3);
    EXPECT_EQ(loop.Finish(error), 0) << error;
}

}  // namespace
}  // namespace app
