#include "app/Session.h"

#include "app/Printable.h"
#include "app/QuitSignals.h"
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

bool Session::OutputFailed() const {
    return (snapshots && snapshots->Failed()) || (hostLog && hostLog->Failed()) || (recorder && recorder->Failed());
}

bool Session::ShouldStop(const engine::Scene& scene) const {
    if (scene.app.quitRequested || (script && script->QuitRequested())) return true;
    // A run whose output failed has lost what it was run for; it ends now rather than play on unseen.
    if (QuitSignals::Received() || OutputFailed()) return true;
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
    auto failed = [&](const char* option, const std::string& path, const std::string& why) {
        error = std::string(option) + " " + Printable(path) + ": writing failed (" + why + ")";
    };
    if (snapshots && snapshots->Failed()) failed("--dump", config_.dumpPath, snapshots->failure());
    else if (hostLog && hostLog->Failed()) failed("--host-log", config_.hostLogPath, hostLog->failure());
    else if (recorder && recorder->Failed()) failed("--record", config_.recordPath, recorder->failure());
    if (!error.empty()) return 1;
    const int signal = QuitSignals::Received();
    return signal ? 128 + signal : 0;
}

}  // namespace app
