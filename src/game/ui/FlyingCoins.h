#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Image;
}

namespace game {

// A small coin that flies from the player car to the HUD's coin text on every coin gained in a
// run, so a pickup reads as money going into the wallet. Display only: the wallet and the
// rising "+N" are the coin counter's business.
class FlyingCoins : public engine::Component {
public:
    static constexpr float flySeconds = 0.45f;
    static constexpr float endScale = 0.6f;

    std::vector<engine::Ref<engine::ui::Image>> coins;  // inactive copies, reused in turn
    engine::Ref<engine::GameObject> destination;        // where the coins land

    void OnEnable() override;
    void OnDisable() override;
    // Launches one coin from the car's place on the screen; nothing outside a run.
    void Fly(int coinsNum);

private:
    std::size_t next = 0;
};

}  // namespace game
