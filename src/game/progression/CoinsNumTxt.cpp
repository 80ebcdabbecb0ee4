#include "game/progression/CoinsNumTxt.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/GameMessager.h"
#include "game/core/UIMessager.h"
#include "game/ui/UIManager.h"

namespace game {

void CoinsNumTxt::OnEnable() {
    GameMessager::GetCoinEvent.Subscribe(this, &CoinsNumTxt::GetCoin);
    UIMessager::CostCoinEvent.Subscribe(this, &CoinsNumTxt::CostCoin);
}

void CoinsNumTxt::OnDisable() {
    GameMessager::GetCoinEvent.Unsubscribe(this, &CoinsNumTxt::GetCoin);
    UIMessager::CostCoinEvent.Unsubscribe(this, &CoinsNumTxt::CostCoin);
}

void CoinsNumTxt::OnStart() {
    coinTxt = GetComponent<engine::ui::Text>();
    Show(Balance());
}

int CoinsNumTxt::Balance() const { return prefs().GetInt("CoinsNum"); }

void CoinsNumTxt::Show(int coins) {
    if (coinTxt) coinTxt->text = std::to_string(coins);
}

void CoinsNumTxt::CostCoin() { Show(Balance()); }

void CoinsNumTxt::GetCoin(int coinsNum) {
    targetCoin = Balance();
    currentCoin = targetCoin - coinsNum;
    StartRoutine(CountUp());
    if (UIManager* ui = UIManager::Instance()) ui->ShowAddCoinEffect(coinsNum);
}

engine::Routine CoinsNumTxt::CountUp() {
    while (currentCoin < targetCoin) {
        const float next = static_cast<float>(currentCoin) + static_cast<float>(targetCoin - currentCoin) * kStepFraction;
        currentCoin = static_cast<int>(std::ceil(next));
        Show(currentCoin);
        co_await engine::WaitSeconds{kStepSeconds};
    }
}

}  // namespace game
