#include "game/devtools/TestManager.h"

#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/SteeringWheel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/DisplayGroup.h"
#include "game/core/GameMessager.h"

namespace game {

namespace {
bool IsPoliceCar(std::string_view type) { return type == "Small" || type == "Big"; }
float ValueOf(const engine::Ref<engine::ui::Slider>& slider) { return slider ? slider->value() : 0.0f; }
}  // namespace

bool TestManager::IsNoColliderOn() const { return noColliderToggle && noColliderToggle->isOn(); }

float TestManager::GetEnemySpeed(std::string_view type) const {
    return ValueOf(IsPoliceCar(type) ? enemySpeedSlider : missileSpeedSlider);
}

float TestManager::GetEnemyTurn(std::string_view type) const {
    return ValueOf(IsPoliceCar(type) ? enemyTurnSlider : missileTurnSlider);
}

void TestManager::OnSettingPnlClosing() {
    if (frameRateManager && fpsToggle) frameRateManager->SetEnabled(fpsToggle->isOn());
    PlayerManager* players = PlayerManager::Instance();
    PlayerMove* move = players && players->player ? players->player->GetComponent<PlayerMove>() : nullptr;
    if (move && joyStickSlider) move->lerpForwardSpeed = joyStickSlider->value();
    if (SteeringWheel* wheel = SteeringWheel::Instance(); wheel && twoHandSlider)
        wheel->twoHandModeRotateSpeed = twoHandSlider->value();
    if (move && playerSpeedSlider) move->chaseModeSpeed = playerSpeedSlider->value();
    if (blackCover && coverAlphaSlider)
        if (auto* group = blackCover->GetComponent<engine::ui::DisplayGroup>()) group->alpha = coverAlphaSlider->value();
}

void TestManager::TestGetCoinBtn() {
    if (GameMessager* hub = GameMessager::Instance()) hub->GameToUI_GetCoinEvent(kTestCoins);
}

}  // namespace game
