/*
 * Drives a windowed run one frame per Step: pump window events, choose the frame time, let the
 * session feed input, run and draw the scene, save the screenshot if its frame has come, present,
 * and ask whether to stop. Once over_ is set, Step returns false without touching the scene.
 * Finish then closes the session and settles the exit code, so it belongs after the last Step.
 */
#include "app/WindowedLoop.h"

#include <sys/stat.h>
#include <unistd.h>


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
    // True when no FIFO was opened beforehand, so the cleanup below removes a file made here and
    // leaves the FIFO alone.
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

WindowedLoop::WindowedLoop(engine::Scene& scene, engine::Window& window, Session& session, const AppConfig& config,
                           Pacing pacing)
    : scene_(scene), window_(window), session_(session), config_(config), pacing_(pacing),
      renderer_(std::make_unique<engine::Renderer>(window)), last_(Clock::now()) {
    if (!renderer_->ok()) engine::Log::Error("The renderer could not start; the window stays blank: " + renderer_->error());
}

// Defined here because the header just forward-declares Renderer, and unique_ptr needs the
// complete type to delete it.
WindowedLoop::~WindowedLoop() = default;

bool WindowedLoop::Step() {
    if (over_) return false;
    if (!window_.PumpEvents(scene_)) {  // closed: an orderly quit
        over_ = true;
        return false;
    }
    const Clock::time_point now = Clock::now();
    // The first step has no earlier one to measure from; last_ then holds the construction time,
    // so 1/60 s stands in for whatever startup took.
    const float dt = config_.dt ? static_cast<float>(*config_.dt)
                     : first_   ? 1.0f / 60
                                : std::chrono::duration<float>(now - last_).count();
    last_ = now;
    first_ = false;
    // A capture run is not watched: it runs as fast as it can to its frame.
    const bool capture = !config_.screenshotPath.empty();
    // Set on each step, so a targetFrameRate changed during the run takes effect on the next one.
    window_.SetTargetFrameRate(pacing_ == Pacing::Caller || capture ? 0 : scene_.time.targetFrameRate);

    session_.BeforeFrame(scene_, dt);
    scene_.RunFrame(dt);
    renderer_->Draw(scene_);
    if (capture && scene_.time.frameCount == config_.screenshotFrame)
        shotTaken_ = SaveScreenshot(*renderer_, config_.screenshotPath, session_.screenshot, shotError_);
    window_.Present();
    scene_.EndFrame();
    session_.AfterFrame(scene_);
    // Reaching the screenshot's frame ends the run even if saving failed; shotError_ keeps the
    // reason for Finish.
    over_ = (capture && scene_.time.frameCount >= config_.screenshotFrame) || session_.ShouldStop(scene_);
    return !over_;
}

int WindowedLoop::Finish(std::string& error) {
    int code = session_.Finish(scene_, error);
    // A failure or signal code from the session wins over a missing screenshot. Ending at frame 40
    // with the shot set for 100 gives code 1 and "the run ended before frame 100".
    if (code == 0 && !config_.screenshotPath.empty() && !shotTaken_) {
        error = "--screenshot " + Printable(config_.screenshotPath) + ": " +
                (shotError_.empty() ? "the run ended before frame " + std::to_string(config_.screenshotFrame) : shotError_);
        code = 1;
    }
    return code;
}

int RunWindowed(engine::Scene& scene, engine::Window& window, Session& session, const AppConfig& config,
                std::string& error) {
    WindowedLoop loop(scene, window, session, config);
    while (loop.Step()) {
    }
    return loop.Finish(error);
}

}  // namespace app
