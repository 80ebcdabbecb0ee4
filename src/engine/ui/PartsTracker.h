#pragma once

namespace engine::ui::detail {

// Counts every making and freeing of a screen-layer component. RectTransforms keep the
// components of their object and their children's RectTransforms between walks, and look again
// when this count has moved.
inline unsigned partsGeneration = 1;

struct PartsTracker {
    PartsTracker() { ++partsGeneration; }
    ~PartsTracker() { ++partsGeneration; }
    PartsTracker(const PartsTracker&) = delete;
    PartsTracker& operator=(const PartsTracker&) = delete;
};

}  // namespace engine::ui::detail
