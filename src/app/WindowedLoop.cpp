/*
 * Drives the scene, the renderer and the session in step, one pass per frame, and turns the
 * outcome into an exit code. Each pass handles window events, picks the frame time, runs and draws
 * the frame, presents it and then lets the session look at the result. Every way out of the loop
 * leads to Session::Finish, so closing the window still writes the final outputs.
 */
#include "app/WindowedLoop.h"

#include <algorithm>
#include <chrono>

#include "app/Printable.h"
#include "app/Session.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace app {

int RunWindowed(engine::Scene& scene, engine::Window& window, Session& session, const AppConfig& config,
                std::string& error) {
    using Clock = std::chrono::steady_clock;
    engine::Renderer renderer(window);
    if (!renderer.ok()) engine::Log::Error("The renderer could not start; the window stays blank: " + renderer.error());

    bool shotTaken = false;
    std::string shotError;
    Clock::time_point last = Clock::now();
    bool first = true;
    do {
        if (!window.PumpEvents(scene)) break;  // closed: an orderly quit
        Clock::time_point now = Clock::now();
        // The first frame has no earlier one to measure from, so it counts as 1/60 s unless the
        // configuration fixes the step.
        float dt = config.dt ? static_cast<float>(*config.dt)
                   : first   ? 1.0f / 60
                             : std::chrono::duration<float>(now - last).count();
        last = now;
        first = false;
        // A capture run is not watched: it runs as fast as it can to its frame.
        window.SetTargetFrameRate(config.screenshotPath.empty() ? scene.time.targetFrameRate : 0);

        session.BeforeFrame(scene, dt);
        scene.RunFrame(dt);
        renderer.Draw(scene);
        if (!config.screenshotPath.empty() && scene.time.frameCount == config.screenshotFrame) {
            shotTaken = renderer.SaveScreenshot(config.screenshotPath, shotError);
            if (!shotTaken) engine::Log::Error("The screenshot could not be written: " + shotError);
        }
        window.Present();
        scene.EndFrame();
        session.AfterFrame(scene);
        // Tests >= where the capture tests ==, so the run also ends if the count is already past
        // the wanted frame.
        if (!config.screenshotPath.empty() && scene.time.frameCount >= config.screenshotFrame) break;  // written: quit
    } while (!session.ShouldStop(scene));

    int code = session.Finish(scene, error);
    // An error from Finish takes precedence over a missing screenshot. An empty shotError means
    // that no capture was tried.
    if (code == 0 && !config.screenshotPath.empty() && !shotTaken) {
        error = "--screenshot " + Printable(config.screenshotPath) + ": " +
                (shotError.empty() ? "the run ended before frame " + std::to_string(config.screenshotFrame) : shotError);
        code = 1;
    }
    return code;
}

}  // namespace app
