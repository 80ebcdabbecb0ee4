#include "app/WindowedLoop.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "app/Printable.h"
#include "app/Session.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/PngFile.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/Window.h"

namespace app {

namespace {

// The drawn frame as a PNG: into the FIFO opened at the start, else into the file, made now.
bool SaveScreenshot(const engine::Renderer& renderer, const std::string& path, std::unique_ptr<LineOutput>& out,
                    std::string& error) {
    std::string png;
    if (!engine::PngFile::Encode(renderer.ReadPixels(), png, error)) return false;
    const bool made = !out;
    if (made) out = LineOutput::OpenFile(path, error);
    if (!out) return false;
    if (out->Write(png)) return true;
    error = "writing failed (" + out->failure() + ")";
    // Half a picture is no picture: the file made for it goes (a link's target stays, cut short).
    struct stat st {};
    if (made && ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    return false;
}

}  // namespace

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
        if (!config.screenshotPath.empty() && scene.time.frameCount == config.screenshotFrame)
            shotTaken = SaveScreenshot(renderer, config.screenshotPath, session.screenshot, shotError);
        window.Present();
        scene.EndFrame();
        session.AfterFrame(scene);
        if (!config.screenshotPath.empty() && scene.time.frameCount >= config.screenshotFrame) break;  // written: quit
    } while (!session.ShouldStop(scene));

    int code = session.Finish(scene, error);
    if (code == 0 && !config.screenshotPath.empty() && !shotTaken) {
        error = "--screenshot " + Printable(config.screenshotPath) + ": " +
                (shotError.empty() ? "the run ended before frame " + std::to_string(config.screenshotFrame) : shotError);
        code = 1;
    }
    return code;
}

}  // namespace app
