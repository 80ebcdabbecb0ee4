#pragma once
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/core/StaticRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/DataController.h"

namespace game {

// The tuning panel on the settings screen: sliders and switches that feed gameplay values, and
// the developer's keyboard shortcuts. Nothing is stored; every start begins with the scene's
// control values.
class TestManager : public engine::SingletonBehaviour<TestManager> {
public:
    static inline engine::Event<> SetTestData;
    // The developer keys (E, P, T, B) act only once the settings' developer section has been
    // opened in this run of the program: a player's stray key does nothing.
    static inline engine::Static<bool> devKeysOn{false};
    static void UnlockDevKeys() { devKeysOn = true; }

    int pauseInt = 1;
    engine::Ref<engine::ui::Toggle> noColliderToggle;
    engine::Ref<engine::ui::Toggle> fpsToggle;
    engine::Ref<engine::Component> frameRateManager;  // the frame-rate overlay, switched by fpsToggle
    engine::Ref<engine::ui::Slider> joyStickSlider;
    engine::Ref<engine::ui::Text> joyStickText;
    engine::Ref<engine::ui::Slider> twoHandSlider;
    engine::Ref<engine::ui::Text> twoHandText;
    engine::Ref<engine::ui::Slider> coverAlphaSlider;
    engine::Ref<engine::ui::Text> coverAlphaText;
    engine::Ref<engine::ui::Image> blackCover;
    engine::Ref<engine::ui::Slider> playerSpeedSlider;
    engine::Ref<engine::ui::Text> playerSpeedText;
    engine::Ref<engine::ui::Slider> enemySpeedSlider;
    engine::Ref<engine::ui::Text> enemySpeedText;
    engine::Ref<engine::ui::Slider> enemyTurnSlider;
    engine::Ref<engine::ui::Text> enemyTurnText;
    engine::Ref<engine::ui::Slider> missileSpeedSlider;
    engine::Ref<engine::ui::Text> missileSpeedText;
    engine::Ref<engine::ui::Slider> missileTurnSlider;
    engine::Ref<engine::ui::Text> missileTurnText;

    // The no-collision switch: while on, the player car takes no hits.
    bool IsNoColliderOn() const;
    // "Small" and "Big" read the police-car sliders; any other kind the missile sliders.
    float GetEnemySpeed(std::string_view type) const;
    float GetEnemyTurn(std::string_view type) const;

    void OnSettingPnlClosing();
    void TestGetCoinBtn();

    // Live slider labels while the settings are on top, and the developer keys: E ends a run in
    // play (or paused) as a game over, P freezes and thaws the clock, T plays the mission reward
    // effect.
    void OnUpdate() override;

    static constexpr int kTestCoins = 1000;

private:
    void OnEKey();
    void OnPKey();
    void Thaw();
    DataController::TopPanel frozenOn_ = DataController::TopPanel::DailyBonus;
};

}  // namespace game
