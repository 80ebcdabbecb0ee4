#pragma once
#include <memory>
#include <string>

#include "app/AppConfig.h"
#include "app/Autopilot.h"
#include "app/HostLog.h"
#include "app/InputRecorder.h"
#include "app/ScriptPlayer.h"
#include "app/SnapshotWriter.h"

namespace engine { class Scene; }

namespace app {

// What one run of the program adds around the scene's frames: the script, snapshots, the host
// log, the input recording and the rules for when the run ends. Both loops drive it:
//   BeforeFrame -> scene.Step -> AfterFrame, until ShouldStop; then Finish.
class Session {
public:
    explicit Session(const AppConfig& config) : config_(config) {}

    std::unique_ptr<ScriptPlayer> script;
    std::unique_ptr<SnapshotWriter> snapshots;
    std::unique_ptr<HostLog> hostLog;
    std::unique_ptr<InputRecorder> recorder;
    std::unique_ptr<Autopilot> autopilot;
    // The --screenshot FIFO, opened at the start; a file is opened when its frame comes.
    std::unique_ptr<LineOutput> screenshot;

    void Attach(engine::Scene& scene);
    void BeforeFrame(engine::Scene& scene, float unscaledDeltaTime);
    void AfterFrame(engine::Scene& scene);
    // A quit (script, game or a quit signal), an output that failed, the frame or time limit, or,
    // headless with no limit, the script's end.
    bool ShouldStop(const engine::Scene& scene) const;
    // Last snapshot, quit hooks, end of the recording. 0; 1 when an output could not be written
    // (with `error` set); 128 + its number after a quit signal.
    int Finish(engine::Scene& scene, std::string& error);

private:
    bool OutputFailed() const;

    const AppConfig& config_;
    bool warnedNoDump_ = false;
};

}  // namespace app
