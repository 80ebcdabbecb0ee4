#pragma once
#include "engine/core/Component.h"

namespace game {

// The best score of the mode on the game-over panel (-1 when none is stored yet).
class BestScoreTxt : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void UpdateBestScoreText();
};

}  // namespace game
