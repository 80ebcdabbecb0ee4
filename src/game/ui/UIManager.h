#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SingletonBehaviour.h"

namespace game {

// The menu controller: what the menu's controls call to choose a mode and start a run, the
// in-game feedback effects, and the holder of most screen references.
class UIManager : public engine::SingletonBehaviour<UIManager> {
public:
    engine::Ref<engine::GameObject> Add_T;  // carries BackButtonCtl, HideData and Rate

    // Steering style (stored under "OperateMode").
    void SetOperateMode(const std::string& modeStr);
    void UpdateOperateMode();

    // Mode choice and run start.
    void OnGoToSubModeBtnClick(const std::string& modeStr);
    void OnStartGameBtnClick();
    void OnLeaderboardBtnClick(const std::string& typeStr);

    // In-game feedback.
    void ShowCurrentHealth(int currentHealth);
    void ShowFeverScreenSplash();
    void HideFeverScreenSplash();
    void ShowComboAndAddScoreEffect(int comboNum, int mulfiplifer);
    void HideCombo();
    void ShowAddScoreEffect(int score);
    void ShowAddCoinEffect(int coinNum);

    // Daily-bonus hand-over.
    void ShowDailyBonus();
    void ShowMainMenuPnl();
};

}  // namespace game
