#include "game/progression/CoinsNumTxt.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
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
    // In 64 bits: a large gain or a balance near the int limit must not overflow.
    currentCoin = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{targetCoin} - coinsNum, INT_MIN, INT_MAX));
    StartRoutine(CountUp());
    if (UIManager* ui = UIManager::Instance()) ui->ShowAddCoinEffect(coinsNum);
}

engine::Routine CoinsNumTxt::CountUp() {
    while (currentCoin < targetCoin) {
        const std::int64_t gap = std::int64_t{targetCoin} - currentCoin;
        const float next = static_cast<float>(currentCoin) + static_cast<float>(gap) * kStepFraction;
        // Near the int limit a float cannot hold every whole number: each step still moves on by
        // at least one coin and never past the balance.
        const auto reached = static_cast<std::int64_t>(std::ceil(static_cast<double>(next)));
        currentCoin = static_cast<int>(std::clamp<std::int64_t>(reached, std::int64_t{currentCoin} + 1, targetCoin));
        Show(currentCoin);
        co_await engine::WaitSeconds{kStepSeconds};
    }
}

}  // namespace game
