#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/TweenNode.h"

namespace engine {

// The settings and controls shared by Tween and Timeline handles. A handle is cheap to copy;
// an empty one (default-constructed) ignores every call. Settings are meant for the frame the
// animation is made in, before it has started.
template <class Self>
class TweenControls {
public:
    Self& WithEase(Easing e) {
        if (node_) node_->easing = e;
        return self();
    }
    // passes < 0 repeats without end; 0 counts as 1.
    Self& Repeat(int passes, RepeatMode mode = RepeatMode::Restart) {
        if (node_) {
            node_->passes = passes < 0 ? -1 : (passes == 0 ? 1 : passes);
            node_->mode = mode;
        }
        return self();
    }
    Self& WithDelay(float seconds) {
        if (node_) node_->delay = seconds > 0 ? seconds : 0;
        return self();
    }
    Self& RoundToWhole(bool on = true) {
        if (node_) node_->roundToWhole = on;
        return self();
    }
    // Advances with the real (unscaled) frame time, so it plays on while the game is paused at
    // time scale 0. A child of a timeline follows its timeline's clock: set this on the timeline.
    Self& Unscaled(bool on = true) {
        if (node_) node_->unscaled = on;
        return self();
    }
    // Runs once, after the last pass (or when stopped with finishing); never when stopped plainly.
    Self& WhenDone(std::function<void()> fn) {
        if (node_) node_->onDone = std::move(fn);
        return self();
    }
    // Stops the animation silently once `owner` is destroyed.
    Self& BindTo(const Object& owner) {
        if (node_) node_->BindLife(owner.LifeToken());
        return self();
    }

    // Stops the animation (the whole timeline, for a child of one). finish = false leaves the
    // value where it is and skips the callback; finish = true jumps to the end and calls back.
    void Stop(bool finish = false) const {
        if (node_) node_->StopRoot(finish);
    }
    bool Running() const {
        if (!node_) return false;
        const TweenNode& r = node_->Root();
        return !r.done && !r.stopped;
    }
    bool Finished() const { return node_ && node_->Root().done; }
    bool Valid() const { return node_ != nullptr; }
    const std::shared_ptr<TweenNode>& node() const { return node_; }

protected:
    TweenControls() = default;
    explicit TweenControls(std::shared_ptr<TweenNode> n) : node_(std::move(n)) {}
    std::shared_ptr<TweenNode> node_;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

// A handle to one animation made by the functions of engine::anim.
class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenNode> n) : TweenControls(std::move(n)) {}
};

}  // namespace engine
