#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Text;
}

namespace game {

// The HUD's score: adds every gain to the run score and counts the display up towards it,
// halving the gap every 0.05 s.
class GamePnlScoreTxt : public engine::Component {
public:
    static constexpr float countStepSeconds = 0.05f;

    int currentScore = 0;
    int targetScore = 0;
    engine::Ref<engine::ui::Text> scoreTxt;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void GetScore(int score);
    void ShowGameScoreWhenStartGame();
    engine::Routine ShowScore();

    // The next number shown: halfway from `current` to `target`, rounded up.
    static int NextCountStep(int current, int target);

private:
    void Show(int value);
};

}  // namespace game
