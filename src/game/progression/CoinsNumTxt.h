#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

// A coin counter: shows the stored balance, counting up in small steps after a gain and
// jumping to the new balance after a spend.
class CoinsNumTxt : public engine::Component {
public:
    int currentCoin = 0;
    int targetCoin = 0;
    engine::Ref<engine::ui::Text> coinTxt;

    static constexpr float kStepFraction = 0.3f;
    static constexpr float kStepSeconds = 0.05f;

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

    void GetCoin(int coinsNum);
    void CostCoin();

    // The next value shown on the way from `current` up to `target`.
    static int NextStep(int current, int target);

private:
    int Balance() const;
    void Show(int coins);
    engine::Routine CountUp();
};

}  // namespace game
