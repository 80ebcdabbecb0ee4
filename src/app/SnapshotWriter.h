#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "app/LineOutput.h"

namespace engine { class Scene; }

namespace app {

// State snapshots as JSON Lines, written at the end of a frame (after the preference commit).
// Each line holds frame, time and realtime, then whatever the registered providers add:
// the game and the screen layer contribute their members (topPanel, player, panels, texts, ...).
class SnapshotWriter {
public:
    using Provider = std::function<void(nlohmann::ordered_json& snapshot)>;

    // every: a snapshot each `every` frames; 0 writes only on request.
    SnapshotWriter(std::unique_ptr<LineOutput> out, std::int64_t every);
    ~SnapshotWriter();

    void AddProvider(Provider provider);
    // Registers the end-of-frame listener; the writer must outlive the scene's frames.
    void Attach(engine::Scene& scene);

    void RequestDump() { requested_ = true; }
    void OnEndOfFrame(const engine::Scene& scene);  // writes when requested or periodic
    void Write(const engine::Scene& scene);
    std::int64_t LastWrittenFrame() const { return lastWritten_; }
    bool Failed() const { return out_->Failed(); }
    const std::string& failure() const { return out_->failure(); }

private:
    std::unique_ptr<LineOutput> out_;
    std::int64_t every_;
    std::vector<Provider> providers_;
    std::int64_t lastWritten_ = -1;
    bool requested_ = false;
};

}  // namespace app
