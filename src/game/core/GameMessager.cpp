/*
 * Turns gameplay calls into broadcasts, some of which also change the shared state or the stored
 * coins.
 */
#include "game/core/GameMessager.h"

#include "engine/prefs/PrefStore.h"
#include "game/core/DataController.h"

namespace game {

using DC = DataController;

void GameMessager::GameToUI_GameOverEvent() {
    // Set first, so that listeners already see GameOver.
    DC::gameState = DC::GameState::GameOver;
    GameOverEvent.Raise();
}

void GameMessager::GameToUI_GetScoreEvent(int score) { GetScoreEvent.Raise(score); }

void GameMessager::GameToUI_GetCoinEvent(int coinsNum) {
    prefs().AddInt("CoinsNum", coinsNum);
    GetCoinEvent.Raise(coinsNum);
}

void GameMessager::GameToUI_TryToRevive() {
    if (!TryToReviveEvent.HasListeners()) return;
    TryToReviveEvent.Raise();
    // Written after the broadcast, so these two values replace whatever a listener set.
    DC::topPanel = DC::TopPanel::Revive;
    DC::gameState = DC::GameState::RevivingCd;
}

}  // namespace game
