/*
 * Runs a click-counting game on the same events and shared state as a real run. Requests from the
 * screens arrive as UIMessager events and change gameState, the click count or the time scale;
 * results go back through GameMessager. The buttons for score and coins send one unit each and do
 * not look at the game state.
 */
#include "game/devtools/GameDemo.h"

#include <string>

#include "engine/core/Scene.h"
#include "game/core/DataController.h"
#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"

namespace game {

using DC = DataController;
using UI = UIMessager;

// Each subscription here has its counterpart in OnDisable; a handler added to one must be added to
// the other, or it would stay registered after the component is disabled.
void GameDemo::OnEnable() {
    UI::StartGameEvent.Subscribe(this, &GameDemo::StartGame);
    UI::PauseGameEvent.Subscribe(this, &GameDemo::PauseGame);
    UI::PauseToContinueEvent.Subscribe(this, &GameDemo::PauseToContinue);
    UI::PauseToMenuEvent.Subscribe(this, &GameDemo::PauseToMainMenu);
    UI::FailRevivingEvent.Subscribe(this, &GameDemo::FailReviving);
    UI::SucceedRevivingEvent.Subscribe(this, &GameDemo::SucceedReviving);
    UI::GameOverToStartGameDirectlyEvent.Subscribe(this, &GameDemo::GameOverToStartGameDirectly);
    UI::EscClickEvent.Subscribe(this, &GameDemo::EscClick);
}

void GameDemo::OnDisable() {
    UI::StartGameEvent.Unsubscribe(this, &GameDemo::StartGame);
    UI::PauseGameEvent.Unsubscribe(this, &GameDemo::PauseGame);
    UI::PauseToContinueEvent.Unsubscribe(this, &GameDemo::PauseToContinue);
    UI::PauseToMenuEvent.Unsubscribe(this, &GameDemo::PauseToMainMenu);
    UI::FailRevivingEvent.Unsubscribe(this, &GameDemo::FailReviving);
    UI::SucceedRevivingEvent.Unsubscribe(this, &GameDemo::SucceedReviving);
    UI::GameOverToStartGameDirectlyEvent.Unsubscribe(this, &GameDemo::GameOverToStartGameDirectly);
    UI::EscClickEvent.Unsubscribe(this, &GameDemo::EscClick);
}

void GameDemo::ShowCount() {
    if (clickCountTxt) clickCountTxt->text = "Click Count : " + std::to_string(clickNumCount);
}

void GameDemo::ResetGame() {
    clickNumCount = 0;
    ShowCount();
}

// Clicks 1 to 4 only update the counter. The fifth ends the round: with a revive left it makes the
// offer, otherwise it reports the game over.
void GameDemo::OnGoBtnClick() {
    if (DC::gameState != DC::GameState::Playing) return;
    ++clickNumCount;
    if (clickNumCount < clicksToWin) {
        ShowCount();
        return;
    }
    DC::gameState = DC::GameState::GameOver;
    if (clickCountTxt) clickCountTxt->text = "Click 5 times. You win!";
    DC* data = DC::Instance();
    GameMessager* hub = GameMessager::Instance();
    if (!data || data->restReviveTimes <= 0) {
        if (hub) hub->GameToUI_GameOverEvent();
        return;
    }
    // The revive is used up when it is offered, not when it is accepted, so refusing it doesn't
    // give it back.
    data->restReviveTimes -= 1;
    DC::gameState = DC::GameState::RevivingCd;
    if (hub) hub->GameToUI_TryToRevive();
}

void GameDemo::OnGetScoreBtnClick() {
    if (GameMessager* hub = GameMessager::Instance()) hub->GameToUI_GetScoreEvent(1);
}

void GameDemo::OnGetCoinBtnClick() {
    if (GameMessager* hub = GameMessager::Instance()) hub->GameToUI_GetCoinEvent(1);
}

void GameDemo::StartGame() {
    ResetGame();
    DC::gameState = DC::GameState::Playing;
}

void GameDemo::PauseGame() {
    DC::gameState = DC::GameState::Pause;
    // Stops game time for everything that scales with it; both ways out of the pause must set it
    // back to 1.
    scene().time.timeScale = 0;
}

void GameDemo::PauseToContinue() {
    DC::gameState = DC::GameState::Playing;
    scene().time.timeScale = 1;
}

void GameDemo::PauseToMainMenu() {
    DC::gameState = DC::GameState::Start;
    scene().time.timeScale = 1;
}

void GameDemo::FailReviving() { DC::gameState = DC::GameState::GameOver; }

// A revived run starts counting from 0 again, so it takes another five clicks to finish.
void GameDemo::SucceedReviving() {
    ResetGame();
    DC::gameState = DC::GameState::Playing;
}

void GameDemo::GameOverToStartGameDirectly() {
    ResetGame();
    DC::gameState = DC::GameState::Playing;
}

}  // namespace game
