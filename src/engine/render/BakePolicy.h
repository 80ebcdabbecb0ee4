#pragma once
#include <unordered_set>

#include "engine/render/DrawingCosts.h"

namespace engine {

// When something drawn the slow way each frame is worth baking into a picture of its own: once it
// has been asked for in two frames running (what changes every frame, a fading text or a button
// growing under a finger, is never baked), and at most kBakesPerFrame a frame, so a screen full of
// new things spreads its bakes over a few frames. What was not asked for last frame is forgotten.
template <class Key, class Hash = std::hash<Key>>
class BakePolicy {
public:
    static constexpr int kBakesPerFrame = DrawingCosts::kBakesPerFrame;

    void BeginFrame() {
        before_.swap(asked_);
        asked_.clear();
        bakes_ = 0;
    }
    // Notes that this frame asks for `key`; true when it may be baked now, which counts one of
    // the frame's bakes.
    bool Ask(const Key& key) {
        asked_.insert(key);
        if (bakes_ >= kBakesPerFrame || !before_.contains(key)) return false;
        ++bakes_;
        return true;
    }
    // Notes that this frame asks for what is baked already, so that it is kept.
    void Keep(const Key& key) { asked_.insert(key); }
    // Whether the last frame asked for `key`: a bake it did not is to be dropped.
    bool AskedLastFrame(const Key& key) const { return before_.contains(key); }
    // Forgets every ask (the things asked for are gone).
    void Clear() {
        asked_.clear();
        before_.clear();
    }
    int bakesThisFrame() const { return bakes_; }

private:
    std::unordered_set<Key, Hash> asked_, before_;
    int bakes_ = 0;
};

}  // namespace engine
