/*
 * Builds one JSON line per snapshot from the scene's clock and the registered providers. Once
 * Attach has hooked the end of the frame, OnEndOfFrame decides whether a line is due, and Write
 * lets each provider add its members in registration order before the line goes to the output.
 */
#include "app/SnapshotWriter.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"

namespace app {

SnapshotWriter::SnapshotWriter(std::unique_ptr<LineOutput> out, std::int64_t every)
    : out_(std::move(out)), every_(every) {}

SnapshotWriter::~SnapshotWriter() = default;

void SnapshotWriter::AddProvider(Provider provider) { providers_.push_back(std::move(provider)); }

void SnapshotWriter::Attach(engine::Scene& scene) {
    scene.AddEndOfFrameListener([this, &scene] { OnEndOfFrame(scene); });
}

void SnapshotWriter::OnEndOfFrame(const engine::Scene& scene) {
    // The test for 0 comes first because a modulo by 0 is undefined.
    bool periodic = every_ > 0 && scene.time.frameCount % every_ == 0;
    if (requested_ || periodic) Write(scene);
    // Cleared even when the frame was periodic, so a request on such a frame gives one line, not
    // two.
    requested_ = false;
}

void SnapshotWriter::Write(const engine::Scene& scene) {
    nlohmann::ordered_json snapshot;
    snapshot["frame"] = scene.time.frameCount;
    snapshot["time"] = scene.time.time;
    snapshot["realtime"] = scene.time.realtimeSinceStartup;
    for (const auto& provider : providers_) provider(snapshot);
    // Texts come from the scene; a stray non-UTF-8 byte must not cost the whole line.
    out_->WriteLine(snapshot.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    lastWritten_ = scene.time.frameCount;
}

}  // namespace app
