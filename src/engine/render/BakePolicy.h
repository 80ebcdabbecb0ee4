#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/render/DrawingCosts.h"

namespace engine {

// When something drawn the slow way each frame is worth baking into a picture of its own: once it
// has been asked for in two frames running (what changes every frame, a fading text or a button
// growing under a finger, is never baked), and at most kBakesPerFrame a frame, so a screen full of
// new things spreads its bakes over a few frames. What was not asked for last frame is forgotten,
// and a bake of it is to be dropped.
template <class Key, class Hash = std::hash<Key>>
class BakePolicy {
public:
    static constexpr int kBakesPerFrame = DrawingCosts::kBakesPerFrame;

    void BeginFrame() {
        ++frame_;
        bakes_ = 0;
        std::erase_if(asked_, [this](const auto& kv) { return kv.second.last + 1 < frame_; });
    }
    // Notes that this frame asks for `key`; true when it may be baked now, which counts one of
    // the frame's bakes.
    bool Ask(const Key& key) {
        const Asks& a = Note(key);
        if (a.first == frame_ || bakes_ >= kBakesPerFrame) return false;
        ++bakes_;
        return true;
    }
    // Notes that this frame asks for what is baked already, so that it is kept.
    void Keep(const Key& key) { Note(key); }
    // Whether the last frame asked for `key` (call after BeginFrame): a bake it did not is dropped.
    bool AskedLastFrame(const Key& key) const {
        const auto it = asked_.find(key);
        return it != asked_.end() && it->second.last + 1 >= frame_;
    }
    // Forgets every ask (the things asked for are gone).
    void Clear() { asked_.clear(); }
    int bakesThisFrame() const { return bakes_; }

private:
    struct Asks {
        std::uint64_t first = 0, last = 0;  // the frames of this run of asks
    };
    const Asks& Note(const Key& key) {
        auto [it, added] = asked_.try_emplace(key);
        Asks& a = it->second;
        if (added || a.last + 1 < frame_) a.first = frame_;
        a.last = frame_;
        return a;
    }

    std::unordered_map<Key, Asks, Hash> asked_;  // this frame's and the last's
    std::uint64_t frame_ = 1;
    int bakes_ = 0;
};

}  // namespace engine
