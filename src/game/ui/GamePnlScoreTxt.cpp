/*
 * Each gain goes into DataController's score at once, while the display catches up in a routine.
 * GetScore sets targetScore, and ShowScore moves currentScore towards it. The start event sets the
 * shown number back to 0.
 */
#include "game/ui/GamePnlScoreTxt.h"

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/DataController.h"
#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"

namespace game {

void GamePnlScoreTxt::OnStart() { scoreTxt = GetComponent<engine::ui::Text>(); }

void GamePnlScoreTxt::OnEnable() {
    GameMessager::GetScoreEvent.Subscribe(this, &GamePnlScoreTxt::GetScore);
    UIMessager::StartSubGameEvent.Subscribe(this, &GamePnlScoreTxt::ShowGameScoreWhenStartGame);
}

void GamePnlScoreTxt::OnDisable() {
    GameMessager::GetScoreEvent.Unsubscribe(this, &GamePnlScoreTxt::GetScore);
    UIMessager::StartSubGameEvent.Unsubscribe(this, &GamePnlScoreTxt::ShowGameScoreWhenStartGame);
}

void GamePnlScoreTxt::Show(int value) {
    // The run may start before this component's first frame has fetched its text.
    if (!scoreTxt) scoreTxt = GetComponent<engine::ui::Text>();
    if (scoreTxt) scoreTxt->text = std::to_string(value);
}

void GamePnlScoreTxt::ShowGameScoreWhenStartGame() {
    Show(0);
    currentScore = 0;
}

void GamePnlScoreTxt::GetScore(int score) {
    DataController* data = DataController::Instance();
    if (!data) return;
    data->SetGamePnlScore(data->GamePnlScore() + score);
    targetScore = data->GamePnlScore();
    // Gains in quick succession start further routines. They share currentScore and targetScore,
    // so an earlier one also counts on to the newer target.
    StartRoutine(ShowScore());
}

int GamePnlScoreTxt::NextCountStep(int current, int target) {
    // The sum is taken in 64 bits because two large ints could overflow.
    const std::int64_t sum = std::int64_t{current} + target;
    // Ceiling of a half that also holds for negative sums.
    return static_cast<int>(sum >= 0 ? (sum + 1) / 2 : sum / 2);
}

engine::Routine GamePnlScoreTxt::ShowScore() {
    // From 0 to 10 the display shows 5, 8, 9, 10. Rounding down would stick at 9 and never end the
    // loop. A target at or below the current number shows nothing new.
    while (currentScore < targetScore) {
        currentScore = NextCountStep(currentScore, targetScore);
        Show(currentScore);
        co_await engine::WaitSeconds{countStepSeconds};
    }
}

}  // namespace game
