#pragma once
#include "engine/core/Routine.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/core/DataController.h"

namespace engine::ui {
class DisplayGroup;
}

namespace game {

// Base of every screen panel. A panel is shown and hidden through the display group on its own
// object, hears the back key while enabled, and records itself as the top panel one frame after
// it shows, so every listener of one back-key press reads the same top panel.
class BasePanel : public engine::SingletonBehaviour<BasePanel> {
public:
    void OnEnable() override;
    void OnDisable() override;

    virtual void EscClickEvent() {}
    virtual void OnPanelShowing();
    virtual void OnPanelClosing();
    void WhenClickEscape() { OnPanelClosing(); }
    engine::Routine DelayChangeTopPanel(DataController::TopPanel newPanel);

protected:
    void Show();
    void Hide();
    void SetTopPanelNextFrame(DataController::TopPanel newPanel) { StartRoutine(DelayChangeTopPanel(newPanel)); }
    engine::ui::DisplayGroup* Group() const;
};

}  // namespace game
