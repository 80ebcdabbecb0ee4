#include "engine/tween/TimelineNode.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

TimelineNode::~TimelineNode() {
    // A handle may still point at a child: it must not reach back into this freed timeline.
    for (auto& e : entries_) {
        e.node->parent = nullptr;
        if (!e.node->done) e.node->stopped = true;
    }
}

bool TimelineNode::Add(const std::shared_ptr<TweenNode>& child, double start) {
    if (!child || child->parent || child.get() == this || child->begun || child->done || child->stopped) {
        Log::Warning("A tween that has started, ended or joined a timeline cannot join another one");
        return false;
    }
    for (TweenNode* n = this; n; n = n->parent)
        if (n == child.get()) return false;
    if (child->Endless()) {
        Log::Warning("An endless tween inside a timeline plays once");
        child->passes = 1;
    }
    child->parent = this;
    start = std::max(0.0, start);
    auto at = std::upper_bound(entries_.begin(), entries_.end(), start,
                               [](double s, const Entry& e) { return s < e.start; });
    entries_.insert(at, Entry{start, child});
    lastStart_ = start;
    length_ = std::max(length_, start + child->TotalLength());
    return true;
}

bool TimelineNode::Targets(const void* t) const {
    if (target == t) return true;
    for (const auto& e : entries_)
        if (e.node->Targets(t)) return true;
    return false;
}

bool TimelineNode::Visit(Entry& e, double clock) {
    TweenNode& n = *e.node;
    const double local = clock - e.start;
    if (!n.begun && local < 0) return true;  // not reached yet: its start value is read later
    const double total = n.TotalLength();
    const double t = std::clamp(local, 0.0, total);
    if (n.begun && t == n.lastSeek) return true;  // unchanged children must not overwrite others
    const bool arriving = t >= total && n.lastSeek < total;
    n.lastSeek = t;
    if (!n.SeekTo(t)) return false;
    if (arriving && n.onDone) {
        auto callback = n.onDone;  // children call back on every pass of the timeline
        callback();
    }
    return true;
}

bool TimelineNode::Show(float easedPos) {
    const double clock = static_cast<double>(easedPos) * length_;
    const bool forward = clock >= lastClock_;
    lastClock_ = clock;
    TweenNode& root = Root();
    // Forwards, earlier children settle first; backwards, later ones do, so a value animated by
    // two children in a row ends with the one whose time it is.
    if (forward) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!Visit(entries_[i], clock)) return false;
            if (root.stopped || root.done) return true;
        }
    } else {
        for (std::size_t i = entries_.size(); i-- > 0;) {
            if (!Visit(entries_[i], clock)) return false;
            if (root.stopped || root.done) return true;
        }
    }
    return true;
}

}  // namespace engine
