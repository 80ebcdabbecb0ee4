/*
 * Rewrites the best-score text of its own object when a run ends or a revival fails.
 */
#include "game/ui/BestScoreTxt.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/core/DataController.h"
#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"

namespace game {

// Enabling does not fill in the text; it changes only when one of these events arrives, so the
// object must be enabled by then.
void BestScoreTxt::OnEnable() {
    GameMessager::GameOverEvent.Subscribe(this, &BestScoreTxt::UpdateBestScoreText);
    UIMessager::FailRevivingEvent.Subscribe(this, &BestScoreTxt::UpdateBestScoreText);
}

void BestScoreTxt::OnDisable() {
    GameMessager::GameOverEvent.Unsubscribe(this, &BestScoreTxt::UpdateBestScoreText);
    UIMessager::FailRevivingEvent.Unsubscribe(this, &BestScoreTxt::UpdateBestScoreText);
}

void BestScoreTxt::UpdateBestScoreText() {
    // LoopDrive has its own record; every other mode reads "BestScore".
    const char* key = DataController::gameMode == DataController::GameMode::LoopDrive ? "LoopDriveBestScore" : "BestScore";
    if (auto* text = GetComponent<engine::ui::Text>()) text->text = std::to_string(prefs().GetInt(key, -1));
}

}  // namespace game
