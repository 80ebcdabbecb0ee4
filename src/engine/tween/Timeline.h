#pragma once
#include <memory>

#include "engine/tween/TimelineNode.h"
#include "engine/tween/Tween.h"

namespace engine {

// A handle to a timeline made by anim::NewTimeline(): animations played one after another or
// side by side, with the loop, delay, easing and completion settings of a single tween.
// Children are added in the frame the timeline is made; once added, a child is driven by the
// timeline only.
class Timeline : public TweenControls<Timeline> {
public:
    Timeline() = default;
    explicit Timeline(std::shared_ptr<TimelineNode> n) : TweenControls(n), timeline_(std::move(n)) {}

    // Plays `t` after everything added so far.
    Timeline& Then(const Tween& t) {
        if (timeline_) timeline_->Add(t.node(), timeline_->End());
        return *this;
    }
    // Plays `t` at the same time as the child added last.
    Timeline& With(const Tween& t) {
        if (timeline_) timeline_->Add(t.node(), timeline_->LastStart());
        return *this;
    }
    // Plays `t` from `seconds` after the timeline's start.
    Timeline& At(float seconds, const Tween& t) {
        if (timeline_) timeline_->Add(t.node(), seconds);
        return *this;
    }
    // Adds a pause after everything added so far.
    Timeline& ThenWait(float seconds) {
        if (timeline_ && seconds > 0) timeline_->AddPause(seconds);
        return *this;
    }

    // A timeline may itself join another timeline.
    operator Tween() const { return Tween(node_); }

private:
    std::shared_ptr<TimelineNode> timeline_;
};

}  // namespace engine
