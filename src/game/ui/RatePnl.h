#pragma once
#include "engine/core/GameObject.h"
#include "game/ui/BasePanel.h"

namespace game {

// The rating prompt's dialog. The menu controller shows it (ShowRatePnl) and rates from it
// (OnRateBtnClick); its close button and the back key only hide it. It shows over whatever
// screen is up and leaves the top panel alone. A run in play under it is paused while it shows
// (the prompt opens half a second after the mode choice, by when the run may have started) and
// resumes when it closes.
class RatePnl : public BasePanel {
public:
    engine::Ref<engine::GameObject> card;  // grows in as the panel shows

    void OnEnable() override;
    void OnDisable() override;
    void OnPanelShowing() override;
    void OnPanelClosing() override;
    void EscClickEvent() override;
    bool IsShown() const;

private:
    // A run that ends under the prompt (the developer's game-over key) is no longer ours to
    // resume; its game-over panel needs the clock.
    void OnGameOver();
    bool pausedRun_ = false;
};

}  // namespace game
