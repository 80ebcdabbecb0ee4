/*
 * Turns a time since creation into a shown position: SeekTo takes off the delay, finds the pass
 * and the place within it, mirrors odd PingPong passes and hands the eased result to the
 * subclass's Show. Begin runs once, before the first Show, so start values are read only after the
 * delay. A false from a lost owner, Begin or Show goes back to the caller, which marks the node
 * stopped.
 */
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void TweenNode::BindLife(std::weak_ptr<char> token) {
    life_ = std::move(token);
    bound_ = true;
}

TweenNode& TweenNode::Root() {
    TweenNode* n = this;
    while (n->parent) n = n->parent;
    return *n;
}

double TweenNode::TotalLength() const {
    // Infinity leaves the clamp in SeekTo without an upper bound; with passes at -1 the product
    // below would be negative.
    if (Endless()) return std::numeric_limits<double>::infinity();
    return delay + static_cast<double>(PassLength()) * passes;
}

bool TweenNode::SeekTo(double time) {
    if (!LifeOk()) return false;
    const double total = TotalLength();
    const double t = std::clamp(time, 0.0, total);
    if (t < delay) {
        // Only a timeline running backwards brings a node back before its start.
        return begun ? Show(ApplyEasing(easing, 0)) : true;
    }
    if (!begun) {
        begun = true;
        if (!Begin()) return false;
    }
    const double pass = PassLength();
    long long index = 0;
    double raw = 1;
    if (pass <= 0) {
        index = Endless() ? 0 : passes - 1;
    } else {
        const double local = t - delay;
        index = static_cast<long long>(std::floor(local / pass));
        double within = local - static_cast<double>(index) * pass;
        // Exactly at the end floor gives one pass too many: 2 passes of 1 s at local 2 give index
        // 2, brought back to index 1 with within = 1, so PingPong ends at position 0.
        if (!Endless() && index >= passes) {
            index = passes - 1;
            within = pass;
        }
        raw = within / pass;
    }
    const bool backwards = mode == RepeatMode::PingPong && index % 2 == 1;
    const float pos = static_cast<float>(backwards ? 1 - raw : raw);
    return Show(ApplyEasing(easing, pos));
}

bool TweenNode::ShowFinal() {
    if (!LifeOk()) return false;
    if (!Endless()) return SeekTo(TotalLength());
    if (!begun) {
        begun = true;
        if (!Begin()) return false;
    }
    return Show(ApplyEasing(easing, 1));
}

void TweenNode::Complete() {
    if (done || stopped) return;
    done = true;
    // Moved out first: the callback may start, stop or even drop this node.
    auto callback = std::move(onDone);
    // A moved-from std::function has an unspecified content, so it is emptied explicitly.
    onDone = nullptr;
    if (callback) callback();
}

void TweenNode::StopRoot(bool finish) {
    TweenNode& root = Root();
    if (root.done || root.stopped) return;
    if (!finish) {
        root.stopped = true;
        return;
    }
    if (!root.ShowFinal()) {
        root.stopped = true;
        return;
    }
    root.Complete();
}

}  // namespace engine
