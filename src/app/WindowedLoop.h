#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "app/AppConfig.h"

namespace engine {
class Renderer;
class Scene;
class Window;
}  // namespace engine

namespace app {

class Session;

// The game window's frames, one per Step: window events, the frame, drawing (and the screenshot
// of --at-frame), present, end of frame. The frame time is measured between steps unless --dt
// fixes it. The desktop runs the steps in a loop (RunWindowed) and the window paces them at the
// scene's frame rate; a caller with its own clock (a browser's animation frames) says so and
// calls Step once a tick.
class WindowedLoop {
public:
    enum class Pacing { Window, Caller };

    WindowedLoop(engine::Scene& scene, engine::Window& window, Session& session, const AppConfig& config,
                 Pacing pacing = Pacing::Window);
    ~WindowedLoop();
    WindowedLoop(const WindowedLoop&) = delete;
    WindowedLoop& operator=(const WindowedLoop&) = delete;

    // Runs one frame; false once the run is over (the window closed, the session ended, the
    // screenshot written), and from then on without running another.
    bool Step();
    // After the last step: the session's end and the screenshot's verdict. The program's exit code,
    // with `error` set when something failed.
    int Finish(std::string& error);

    engine::Renderer& renderer() { return *renderer_; }

private:
    using Clock = std::chrono::steady_clock;

    engine::Scene& scene_;
    engine::Window& window_;
    Session& session_;
    const AppConfig& config_;
    Pacing pacing_;
    std::unique_ptr<engine::Renderer> renderer_;
    Clock::time_point last_;
    bool first_ = true;
    bool over_ = false;
    bool shotTaken_ = false;
    std::string shotError_;
};

// Steps a WindowedLoop until the run is over. Returns the program's exit code.
int RunWindowed(engine::Scene& scene, engine::Window& window, Session& session, const AppConfig& config,
                std::string& error);

}  // namespace app
