#include "game/devtools/TestManager.h"

#include <sstream>

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "game/core/DataController.h"
#include "game/progression/MissionManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/SteeringWheel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/DisplayGroup.h"
#include "game/core/GameMessager.h"

namespace game {

namespace {
bool IsPoliceCar(std::string_view type) { return type == "Small" || type == "Big"; }
// A missing slider reads as 0, which callers can't tell from a slider set to 0.
float ValueOf(const engine::Ref<engine::ui::Slider>& slider) { return slider ? slider->value() : 0.0f; }

void ShowValue(const engine::Ref<engine::ui::Slider>& slider, const engine::Ref<engine::ui::Text>& text) {
    if (!slider || !text) return;
    // Default stream formatting drops trailing zeros: 2.5 shows as "2.5" and 3.0 as "3".
    std::ostringstream shown;
    shown << slider->value();
    text->text = shown.str();
}
}  // namespace

bool TestManager::IsNoColliderOn() const { return noColliderToggle && noColliderToggle->isOn(); }

float TestManager::GetEnemySpeed(std::string_view type) const {
    // EnemyCar copies this value when it is enabled, so moving the slider leaves cars already
    // driving at their old speed.
    return ValueOf(IsPoliceCar(type) ? enemySpeedSlider : missileSpeedSlider);
}

float TestManager::GetEnemyTurn(std::string_view type) const {
    return ValueOf(IsPoliceCar(type) ? enemyTurnSlider : missileTurnSlider);
}

// Has to run for a changed slider to take effect on the player: until then only the label follows
// it.
void TestManager::OnSettingPnlClosing() {
    if (frameRateManager && fpsToggle) frameRateManager->SetEnabled(fpsToggle->isOn());
    PlayerManager* players = PlayerManager::Instance();
    PlayerMove* move = players && players->player ? players->player->GetComponent<PlayerMove>() : nullptr;
    if (move && joyStickSlider) move->lerpForwardSpeed = joyStickSlider->value();
    if (SteeringWheel* wheel = SteeringWheel::Instance(); wheel && twoHandSlider)
        wheel->twoHandModeRotateSpeed = twoHandSlider->value();
    if (move && playerSpeedSlider) move->chaseModeSpeed = playerSpeedSlider->value();
    // The alpha belongs to the DisplayGroup on the cover's object; without that component the
    // slider has no effect.
    if (blackCover && coverAlphaSlider)
        if (auto* group = blackCover->GetComponent<engine::ui::DisplayGroup>()) group->alpha = coverAlphaSlider->value();
}

void TestManager::TestGetCoinBtn() {
    if (GameMessager* hub = GameMessager::Instance()) hub->GameToUI_GetCoinEvent(kTestCoins);
}

void TestManager::OnUpdate() {
    if (DataController::topPanel == DataController::TopPanel::SettingPnl) {
        ShowValue(joyStickSlider, joyStickText);
        ShowValue(twoHandSlider, twoHandText);
        ShowValue(playerSpeedSlider, playerSpeedText);
        ShowValue(enemySpeedSlider, enemySpeedText);
        ShowValue(enemyTurnSlider, enemyTurnText);
        ShowValue(missileSpeedSlider, missileSpeedText);
        ShowValue(missileTurnSlider, missileTurnText);
        ShowValue(coverAlphaSlider, coverAlphaText);
    }
    // A freeze of P is over once something else set the clock going (a pause dialog's continue),
    // and is lifted when the screen it was made on is left (the back key out of a frozen run).
    if (pauseInt == 0) {
        if (scene().time.timeScale != 0) pauseInt = 1;
        else if (DataController::topPanel != frozenOn_) Thaw();
    }
    if (!devKeysOn) return;
    if (input().KeyUp(engine::Key::E)) OnEKey();
    if (input().KeyDown(engine::Key::P)) OnPKey();
    if (input().KeyDown(engine::Key::T))
        if (MissionManager* missions = MissionManager::Instance()) missions->ShowFinishMissionCoinEffect();
}

void TestManager::OnEKey() {
    using DC = DataController;
    // Only a run can end: on the menus the game-over panel would stack over them. A paused run
    // counts; the pause dialog takes itself down on the game over.
    const bool paused = DC::topPanel == DC::TopPanel::InGame && DC::gameState == DC::GameState::Pause;
    if (!DC::IsRunInPlay() && !paused) return;
    // The game-over panel follows on the game clock, which a freeze of P would hold for ever.
    if (pauseInt == 0) Thaw();
    if (PlayerManager* players = PlayerManager::Instance()) players->GeneratePlayerExplosion();
    if (GameMessager* hub = GameMessager::Instance()) hub->GameToUI_GameOverEvent();
}

void TestManager::OnPKey() {
    if (pauseInt == 0) {
        pauseInt = 1;
        scene().time.timeScale = 1;
    } else if (pauseInt == 1) {
        pauseInt = 0;
        scene().time.timeScale = 0;
        frozenOn_ = DataController::topPanel;
    }
}

void TestManager::Thaw() {
    pauseInt = 1;
    scene().time.timeScale = 1;
}

}  // namespace game
