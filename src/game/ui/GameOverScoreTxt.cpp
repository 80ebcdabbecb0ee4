/*
 * Copies the run score from DataController into the text on either event that leads to the
 * game-over panel.
 */
#include "game/ui/GameOverScoreTxt.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/DataController.h"
#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"

namespace game {

void GameOverScoreTxt::OnEnable() {
    GameMessager::GameOverEvent.Subscribe(this, &GameOverScoreTxt::UpdateScoreText);
    UIMessager::FailRevivingEvent.Subscribe(this, &GameOverScoreTxt::UpdateScoreText);
}

void GameOverScoreTxt::OnDisable() {
    GameMessager::GameOverEvent.Unsubscribe(this, &GameOverScoreTxt::UpdateScoreText);
    UIMessager::FailRevivingEvent.Unsubscribe(this, &GameOverScoreTxt::UpdateScoreText);
}

// The events carry no number, so the score has to be complete in DataController when they fire.
// After a game over the text is written at once, while the panel itself still waits.
void GameOverScoreTxt::UpdateScoreText() {
    DataController* data = DataController::Instance();
    if (!data) return;
    if (auto* text = GetComponent<engine::ui::Text>()) text->text = std::to_string(data->GamePnlScore());
}

}  // namespace game
