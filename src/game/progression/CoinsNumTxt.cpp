#include "game/progression/CoinsNumTxt.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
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

int CoinsNumTxt::NextStep(int current, int target) {
    const std::int64_t gap = std::int64_t{target} - current;
    // A float holds every whole number below 2^24; beyond, the step is taken in double, so that
    // near the int limit the count neither stalls nor passes the balance.
    constexpr std::int64_t kFloatExact = std::int64_t{1} << 24;
    const bool small = std::abs(std::int64_t{current}) < kFloatExact && std::abs(std::int64_t{target}) < kFloatExact;
    const double next = small ? static_cast<double>(static_cast<float>(current) + static_cast<float>(gap) * kStepFraction)
                              : static_cast<double>(current) + static_cast<double>(gap) * kStepFraction;
    const auto reached = static_cast<std::int64_t>(std::ceil(next));
    return static_cast<int>(std::clamp<std::int64_t>(reached, std::int64_t{current} + 1, target));
}

engine::Routine CoinsNumTxt::CountUp() {
    while (currentCoin < targetCoin) {
        currentCoin = NextStep(currentCoin, targetCoin);
        Show(currentCoin);
        co_await engine::WaitSeconds{kStepSeconds};
    }
}

}  // namespace game
