#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

// A stand-in game for the two event hubs: five clicks win, like a death (with a revive offer
// while one is left). It answers the screens' requests as a game does, switching the game state
// and the time scale; in the game's scene it is what pauses and resumes a run.
class GameDemo : public engine::Component {
public:
    static constexpr int clicksToWin = 5;

    engine::Ref<engine::ui::Text> clickCountTxt;

    void OnEnable() override;
    void OnDisable() override;

    void OnGoBtnClick();
    void OnGetScoreBtnClick();
    void OnGetCoinBtnClick();

    void StartGame();
    void PauseGame();
    void PauseToContinue();
    void PauseToMainMenu();
    void FailReviving();
    void SucceedReviving();
    void GameOverToStartGameDirectly();
    void EscClick() {}

    int ClickCount() const { return clickNumCount; }

private:
    void ResetGame();
    void ShowCount();
    int clickNumCount = 0;
};

}  // namespace game
