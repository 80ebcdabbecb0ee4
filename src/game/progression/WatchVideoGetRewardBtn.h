#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// A coins-for-video button: a rewarded video watched to its end grants the bridge's reward.
class WatchVideoGetRewardBtn : public engine::Component {
public:
    enum class State : int { End = 0, Shop = 1 };

    State gameState = State::End;

    void OnWatchVideoGetCoinBtnClick();
    void FinishVideoGetCoin(const std::string& coinsNum);
};

}  // namespace game
