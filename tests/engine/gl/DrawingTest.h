#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gl/Renderer.h"
#include "engine/gl/TestDisplay.h"  // tests/engine/gl
#include "engine/gl/Window.h"

namespace engine::testing {

// What a drawing test starts with: a display, a `Width` x `Height` window on it and a renderer
// drawing into it. A machine where no window opens skips the test; a renderer that will not
// start fails it. A test file names its suite after it, as in
//   using SceneCover = testing::DrawingTest<100, 200>;
template <int Width, int Height>
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = Window::Open(WindowOptions{Width, Height, "Pursuit test", false}, error);
        if (!window) GTEST_SKIP() << "no window could be opened on " << display_.kind() << ": " << error;
        renderer_ = std::make_unique<Renderer>(*window);
        ASSERT_TRUE(renderer_->ok()) << renderer_->error();
    }

    TestDisplay display_;
    std::unique_ptr<Window> window;      // declared before the renderer, which goes first
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine::testing
