#pragma once
#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine {

// Plays child nodes on one clock: each starts at its own time within the timeline; a timeline's
// pass lasts until its last child has ended (or the last added pause). Its easing reshapes the
// timeline's clock as a whole (linear unless set).
class TimelineNode : public TweenNode {
public:
    TimelineNode() { easing = Easing::Linear; }
    ~TimelineNode() override;

    struct Entry {
        double start;
        std::shared_ptr<TweenNode> node;
    };

    // Adds a child starting at `start`; false (and nothing changes) when the node cannot join.
    bool Add(const std::shared_ptr<TweenNode>& child, double start);
    void AddPause(double seconds) { length_ += seconds; }

    double End() const { return length_; }
    double LastStart() const { return lastStart_; }
    const std::vector<Entry>& Entries() const { return entries_; }

    float PassLength() const override { return static_cast<float>(length_); }
    bool Targets(const void* t) const override;

protected:
    bool Begin() override { return true; }
    bool Show(float easedPos) override;

private:
    bool Visit(Entry& e, double clock);

    std::vector<Entry> entries_;  // by start time
    double length_ = 0;
    double lastStart_ = 0;
    double lastClock_ = -1;
};

}  // namespace engine
