#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"

namespace game {

// The screen-to-game hub: the player's requests, and the back key turned into one broadcast.
class UIMessager : public engine::SingletonBehaviour<UIMessager> {
public:
    static inline engine::Event<> StartGameEvent;
    static inline engine::Event<> StartSubGameEvent;
    static inline engine::Event<> PauseGameEvent;
    static inline engine::Event<> PauseToMenuEvent;
    static inline engine::Event<> PauseToContinueEvent;
    static inline engine::Event<> GameOverToStartGameDirectlyEvent;
    static inline engine::Event<> FailRevivingEvent;
    static inline engine::Event<> SucceedRevivingEvent;
    static inline engine::Event<> EscClickEvent;
    static inline engine::Event<> CostCoinEvent;

    void OnSubModePnlStartBtnClick() { StartSubGameEvent.Raise(); }
    void OnGamePnlPauseBtnClick() { PauseGameEvent.Raise(); }
    void OnGamePnlPauseToMenuBtnClick() { PauseToMenuEvent.Raise(); }
    void OnGamePnlPauseToContinueClick() { PauseToContinueEvent.Raise(); }
    void OnGameOverPnlStartGameDirectlyClick() { GameOverToStartGameDirectlyEvent.Raise(); }
    void CostCoin() { CostCoinEvent.Raise(); }

    void OnRevivePnlXBtnClick();
    void OnRevivePnlWatchVideoReviveBtnClick();
    void FinishVideoRevive(const std::string& none);

    // Back-key dispatch: the key is dropped while the game-over panel is pending.
    void OnUpdate() override;
    // The on-screen back buttons: the same broadcast as the key, dropped at the same times.
    void OnBackButtonClick();
};

}  // namespace game
