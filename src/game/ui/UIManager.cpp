#include "game/ui/UIManager.h"

namespace game {

void UIManager::SetOperateMode(const std::string&) {}
void UIManager::UpdateOperateMode() {}
void UIManager::OnGoToSubModeBtnClick(const std::string&) {}
void UIManager::OnStartGameBtnClick() {}
void UIManager::OnLeaderboardBtnClick(const std::string&) {}
void UIManager::ShowCurrentHealth(int) {}
void UIManager::ShowFeverScreenSplash() {}
void UIManager::HideFeverScreenSplash() {}
void UIManager::ShowComboAndAddScoreEffect(int, int) {}
void UIManager::HideCombo() {}
void UIManager::ShowAddScoreEffect(int) {}
void UIManager::ShowAddCoinEffect(int) {}
void UIManager::ShowDailyBonus() {}
void UIManager::ShowMainMenuPnl() {}

}  // namespace game
