#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/gl/GlDialect.h"

struct SDL_Window;

namespace engine {

class Scene;

struct WindowOptions {
    int width = 450;   // portrait by default
    int height = 800;
    std::string title = "Pursuit";
    bool vsync = true;
    bool resizable = true;
    bool hidden = false;  // benchmarks and tests that only read pixels back
    GlDialect dialect = GlDialect::Core;
};

// The desktop window with its OpenGL context, 3.3 core or ES 3.0 as WindowOptions::dialect says. Works on an X server (also Xvfb) and,
// with no display, on SDL's offscreen driver. Mouse and touch become the scene's primary
// pointer (origin bottom-left), keys become engine::Key presses (Escape and the Android back
// key both are Escape; F11 toggles fullscreen), the drawable size is kept in scene.screen, and
// losing focus or being minimised is told to the scene's input (the game pauses a run on it).
class Window {
public:
    // Null with `error` set when SDL or the GL context cannot be had.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Feeds the events that arrived since the last call into the scene; false once the window
    // was asked to close.
    bool PumpEvents(Scene& scene);
    // Shows the drawn frame, then waits out the rest of the frame at the target frame rate
    // (vsync does most of the waiting where the driver has it).
    void Present();
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }  // 0: no pacing
    // Desktop fullscreen on and off (F11); false, with a warning in the log, when the video
    // driver refuses.
    bool ToggleFullscreen();
    bool fullscreen() const;

    int drawableWidth() const;
    int drawableHeight() const;
    bool vsync() const { return vsync_; }
    std::string videoDriver() const;
    std::string glRenderer() const;
    GlDialect dialect() const { return dialect_; }

private:
    Window() = default;
    void FeedPointer(Scene& scene, int windowX, int windowY, int kind);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool vsync_ = false;
    GlDialect dialect_ = GlDialect::Core;
    int targetFrameRate_ = 60;
    std::uint64_t nextFrameTicks_ = 0;
    std::int64_t primaryFinger_ = -1;
    int windowedWidth_ = 0, windowedHeight_ = 0;  // the size to return to from fullscreen
    bool sdlStarted_ = false;
};

}  // namespace engine
