#pragma once
#include "engine/core/Component.h"

namespace game {

// The final score of the run on the game-over panel.
class GameOverScoreTxt : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void UpdateScoreText();
};

}  // namespace game
