#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Easing.h"

namespace engine {

// How a tween with more than one pass replays: from the start every time, or back and forth
// (every second pass runs backwards).
enum class RepeatMode { Restart, PingPong };

// The shared state of one running animation: a single value, a shake or a timeline of others.
// Handles (Tween, Timeline) point at it; the scene's TweenSystem advances the top-level ones.
// Times are seconds of game time (of real time for an unscaled node); `elapsed` counts from
// creation, delay included.
class TweenNode {
public:
    virtual ~TweenNode() = default;

    // --- settings ------------------------------------------------------------------------------
    const void* target = nullptr;  // what StopAllOn compares; the animated object
    float delay = 0;
    float duration = 0;            // one pass
    int passes = 1;                // < 0: endless
    RepeatMode mode = RepeatMode::Restart;
    Easing easing = Easing::QuadOut;
    bool roundToWhole = false;
    bool unscaled = false;         // advances with real frame time, so it runs at time scale 0
    std::function<void()> onDone;  // after the last pass, or when stopped with finishing

    // Ties the node to an engine Object: once that object is destroyed, the node stops silently.
    void BindLife(std::weak_ptr<char> token);
    bool LifeOk() const { return !bound_ || !life_.expired(); }

    // --- state ---------------------------------------------------------------------------------
    double elapsed = 0;
    bool begun = false;     // start value read
    bool done = false;      // completed, naturally or by finishing early
    bool stopped = false;   // stopped without completing (or its target is gone)
    TweenNode* parent = nullptr;  // the timeline that owns this node, if any

    TweenNode& Root();
    bool Endless() const { return passes < 0; }
    virtual float PassLength() const { return duration; }
    double TotalLength() const;  // delay + all passes; infinite when endless
    virtual bool Targets(const void* t) const { return target == t; }

    // Shows the state `time` seconds after creation. False when a target is gone.
    bool SeekTo(double time);
    // Shows the final state (the end of a forward pass for an endless node).
    bool ShowFinal();
    // Marks the node done and runs its completion callback once.
    void Complete();
    // Stops the top-level node this one belongs to, finishing it first if asked.
    void StopRoot(bool finish);

    // Last time this node was put at by its timeline (children only).
    double lastSeek = -1;

protected:
    virtual bool Begin() = 0;               // reads the start value
    virtual bool Show(float easedPos) = 0;  // shows the value at an eased position of one pass

private:
    std::weak_ptr<char> life_;
    bool bound_ = false;
};

}  // namespace engine
