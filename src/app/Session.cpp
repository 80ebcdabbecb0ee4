#include "app/Session.h"

#include "app/Printable.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace app {

namespace {
constexpr double kTimeTolerance = 1e-6;
}

void Session::Attach(engine::Scene& scene) {
    if (snapshots) snapshots->Attach(scene);
}

void Session::BeforeFrame(engine::Scene& scene, float dt) {
    if (script) script->BeforeFrame(scene, dt);
    // A script that takes the pointer takes over from the autopilot until it lets go.
    if (autopilot) autopilot->BeforeFrame(scene, script && script->UsesPointer());
    if (!script || !script->TakeDumpRequest()) return;
    if (snapshots) {
        snapshots->RequestDump();
    } else if (!warnedNoDump_) {
        warnedNoDump_ = true;
        engine::Log::Warning("The script asks for a snapshot but no --dump FILE was given");
    }
}

void Session::AfterFrame(engine::Scene& scene) {
    if (recorder) recorder->Capture(scene);
}

bool Session::ShouldStop(const engine::Scene& scene) const {
    if (scene.app.quitRequested || (script && script->QuitRequested())) return true;
    if (config_.frames && scene.time.frameCount >= *config_.frames) return true;
    if (config_.seconds && scene.time.realtimeSinceStartup + kTimeTolerance >= *config_.seconds) return true;
    // With an explicit limit the run lasts that long; otherwise a headless run lasts the script.
    bool limited = config_.frames || config_.seconds;
    return config_.headless && !limited && script && script->Finished();
}

int Session::Finish(engine::Scene& scene, std::string& error) {
    if (snapshots && snapshots->LastWrittenFrame() != scene.time.frameCount) snapshots->Write(scene);
    scene.DispatchQuit();
    if (recorder) recorder->Finish(scene.time.frameCount);
    if (snapshots && snapshots->Failed()) error = "--dump " + Printable(config_.dumpPath) + ": writing failed";
    else if (hostLog && hostLog->Failed()) error = "--host-log " + Printable(config_.hostLogPath) + ": writing failed";
    else if (recorder && recorder->Failed()) error = "--record " + Printable(config_.recordPath) + ": writing failed";
    return error.empty() ? 0 : 1;
}

}  // namespace app
