/*
 * Keeps the scene's animations in two lists and moves the top-level ones forward once per
 * OnAnimate. Advance adds the frame's time to a node's elapsed, seeks it there and completes it at
 * its total length; ended nodes are erased and added_ is joined only after the loop. While the
 * loop runs, Add writes to added_, so a callback cannot reallocate the list being walked.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

TweenSystem& TweenSystem::Of(Scene& scene) {
    if (auto* s = scene.GetSystem<TweenSystem>()) return *s;
    return scene.AddSystem<TweenSystem>();
}

void TweenSystem::Add(std::shared_ptr<TweenNode> node) {
    if (!node) return;
    (advancing_ ? added_ : running_).push_back(std::move(node));
}

namespace {
// A node that has gained a parent is not live either: it drops out of the lists.
bool Live(const std::shared_ptr<TweenNode>& n) { return !n->done && !n->stopped && !n->parent; }
}  // namespace

int TweenSystem::StopAllOn(const void* target, bool finish) {
    if (!target) return 0;
    // Collected first: finishing runs callbacks, which may add to or stop in these lists.
    std::vector<std::shared_ptr<TweenNode>> hits;
    for (const auto* list : {&running_, &added_})
        for (const auto& n : *list)
            if (Live(n) && n->Targets(target)) hits.push_back(n);
    for (auto& n : hits) n->StopRoot(finish);
    // Counts the matches found before stopping, even if one node's callback has already ended
    // another.
    return static_cast<int>(hits.size());
}

std::size_t TweenSystem::RunningCount() const {
    std::size_t count = 0;
    for (const auto* list : {&running_, &added_})
        for (const auto& n : *list) count += Live(n) ? 1 : 0;
    return count;
}

void TweenSystem::OnAnimate(float deltaTime) {
    // The scene calls this inside its frame, as the current scene.
    const Scene* scene = Scene::Current();
    // A real frame of 2 s with a maximum of 0.1 moves unscaled nodes by 0.1.
    const float real = scene ? std::min(scene->time.unscaledDeltaTime, scene->time.maximumDeltaTime) : deltaTime;
    Advance(deltaTime, real);
}

void TweenSystem::Advance(float deltaTime, float unscaledDeltaTime) {
    advancing_ = true;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        TweenNode* n = running_[i].get();
        // A callback earlier in this same loop may have stopped this node.
        if (!Live(running_[i])) continue;
        n->elapsed += n->unscaled ? unscaledDeltaTime : deltaTime;
        if (!n->SeekTo(n->elapsed)) {
            n->stopped = true;  // its target is gone: no callback, nothing more to show
            continue;
        }
        if (!n->Endless() && n->elapsed >= n->TotalLength()) n->Complete();
    }
    advancing_ = false;
    std::erase_if(running_, [](const auto& n) { return !Live(n); });
    for (auto& n : added_) running_.push_back(std::move(n));
    added_.clear();
}

}  // namespace engine
