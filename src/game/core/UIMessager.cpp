#include "game/core/UIMessager.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/core/DataController.h"
#include "game/native/Nativebridge.h"
#include "game/ui/BackButtonCtl.h"
#include "game/ui/RatePnl.h"
#include "game/ui/UIManager.h"

namespace game {

using DC = DataController;

void UIMessager::OnUpdate() {
    if (input().KeyDown(engine::Key::Escape)) OnBackButtonClick();
}

void UIMessager::OnBackButtonClick() {
    if (DC::isGameOverButPnlNotShowing) return;
    // The rating dialog sits over the screen it opened on: the back key dismisses the dialog
    // alone, rather than also leaving the screen beneath it.
    if (UIManager* ui = UIManager::Instance())
        if (RatePnl* rate = ui->ratePnl ? ui->ratePnl->GetComponent<RatePnl>() : nullptr; rate && rate->IsShown()) {
            rate->OnPanelClosing();
            return;
        }
    EscClickEvent.Raise();
}

void UIMessager::OnRevivePnlXBtnClick() {
    FailRevivingEvent.Raise();
    DC::gameState = DC::GameState::GameOver;
    DC::topPanel = DC::TopPanel::GameOver;
}

void UIMessager::OnRevivePnlWatchVideoReviveBtnClick() {
    Nativebridge* bridge = Nativebridge::Instance();
    if (!bridge) return;
    bridge->ReportAnalytics("Video_Event", EventParams("fuhuo", "fuhuo_video", "1"));
    bridge->rewardCallback = [this](const std::string& s) { FinishVideoRevive(s); };
    bridge->ShowRewardedVideoAd();
}

void UIMessager::FinishVideoRevive(const std::string&) {
    // A reward that arrives after the offer was refused or ran out must not bring a dead run back
    // behind the game-over panel: the offer is over once the state has left RevivingCd.
    if (DC::gameState != DC::GameState::RevivingCd) return;
    if (Nativebridge* bridge = Nativebridge::Instance())
        bridge->ReportAnalytics("Video_Event", EventParams("fuhuo", "fuhuo_success", "0"));
    SucceedRevivingEvent.Raise();
    if (UIManager* ui = UIManager::Instance())
        if (ui->Add_T)
            if (auto* back = ui->Add_T->GetComponentInChildren<BackButtonCtl>(true))
                if (back->BackButton) back->BackButton->SetActive(true);
    DC::gameState = DC::GameState::Playing;
    DC::topPanel = DC::TopPanel::InGame;
}

}  // namespace game
