#pragma once
#include "engine/core/GameObject.h"
#include "game/ui/BasePanel.h"

namespace game {

// The pause dialog of a run. The pause button opens it and raises the pause event (whose
// listener stops the game's clock); continue resumes, menu leaves the run the way the back key
// does. The top panel stays InGame throughout, so the run's own screens keep their state.
class PausePnl : public BasePanel {
public:
    engine::Ref<engine::GameObject> card;  // grows in as the panel shows

    void OnEnable() override;
    void OnDisable() override;
    // A window that loses the player's attention pauses a run in play, as the pause button
    // would; coming back leaves it paused until the player continues.
    void OnUpdate() override;

    // The pause button: only a run in play can pause (not a dying car, an open revive offer or a
    // run already over).
    void OnPauseBtnClick();
    void OnContinueBtnClick();
    void OnMenuBtnClick();

    void OnPanelShowing() override;
    void EscClickEvent() override;
    bool IsShown() const;

private:
    // A run that ends while paused (the developer's game-over key) takes the pause down with it.
    void OnGameOver();
};

}  // namespace game
