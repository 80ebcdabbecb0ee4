// The memory floor of a window on this machine: the game's own window and GL context, cleared
// and shown for a second, with nothing of the game in it. The windowed-memory benchmark runs it
// to tell the driver's share of the game's peak from the game's.
#include <cstdio>
#include <string>

#include "engine/core/Scene.h"
#include "engine/gl/GlApi.h"
#include "engine/gl/Window.h"

int main() {
    using namespace engine;  // where our own GL loader keeps the functions
    std::string error;
    auto window = engine::Window::Open({}, error);
    if (!window) {
        std::fprintf(stderr, "bare-gl-context: %s\n", error.c_str());
        return 1;
    }
    engine::Scene scene;
    for (int frame = 0; frame < 60; ++frame) {
        window->PumpEvents(scene);
        glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->Present();
    }
    return 0;
}
