#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ui/BasePanel.h"

namespace game {

// The daily-bonus panel: one check mark per day of the streak; a release anywhere collects the
// day's coins and goes on to the main menu, the back key goes on without coins.
class DailyBonus : public BasePanel {
public:
    std::vector<engine::Ref<engine::GameObject>> dailyBonusCheckMarkArray;  // days 1 to 5

    static constexpr float kShakeSeconds = 1.3f;

    void OnUpdate() override;

    void ShowBonus(int consecutiveLogInDays);
    void EscClickEvent() override;

private:
    void Leave();
    // Open from ShowBonus until collected or dismissed: one offer pays once, and a release while
    // no offer is open (the top panel still reads DailyBonus at start-up) pays nothing.
    bool offerOpen_ = false;
};

}  // namespace game
