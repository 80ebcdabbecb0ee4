#pragma once
#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"

namespace game {

// The game-to-screen hub: the run is over, points and coins were gained, a revive may be offered.
class GameMessager : public engine::SingletonBehaviour<GameMessager> {
public:
    static inline engine::Event<> GameOverEvent;
    static inline engine::Event<int> GetScoreEvent;
    static inline engine::Event<int> GetCoinEvent;
    static inline engine::Event<> TryToReviveEvent;

    void GameToUI_GameOverEvent();
    void GameToUI_GetScoreEvent(int score);
    // Stores the new balance before the listeners hear of the gain.
    void GameToUI_GetCoinEvent(int coinsNum);
    // Without listeners nothing changes: no revive panel, no revive state.
    void GameToUI_TryToRevive();
};

}  // namespace game
