#pragma once
#include "engine/core/Component.h"

namespace game {

// Reports a press of a shop button, from the main menu or from the game-over panel.
class GoShop : public engine::Component {
public:
    enum class UIState : int { End = 0, Main = 1 };
    UIState uiState = UIState::End;

    void OnCreate() override;
    void Report();
};

}  // namespace game
