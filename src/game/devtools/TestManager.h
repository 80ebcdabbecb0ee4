#pragma once
#include "engine/core/SingletonBehaviour.h"

namespace game {

// The tuning panel on the settings screen: sliders and switches that feed gameplay values.
class TestManager : public engine::SingletonBehaviour<TestManager> {
public:
    // The no-collision switch: while on, the player car takes no hits.
    bool IsNoColliderOn() const;
    void OnSettingPnlClosing();
};

}  // namespace game
