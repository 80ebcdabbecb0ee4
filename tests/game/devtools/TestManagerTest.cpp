/*
 * Checks the tuning panel's values in two settings: a small scene with hand-made controls, and the
 * whole game scene. Enemy speeds, turn rates and the collision switch are read from the controls
 * when asked for, while cover alpha, the overlay switch and the player's speeds are pushed to
 * their targets when the settings close. A test therefore moves a control first, calls the closing
 * handler where a push is expected, and then reads the target.
 */
#include <gtest/gtest.h>

#include "engine/ui/DisplayGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/devtools/TestManager.h"
#include "game/progression/ProgressionScene.h"

using namespace engine;
using namespace game;

namespace {

// A progression scene with a tuning manager wired by hand. The player's sliders are not assigned
// here, and the closing handler is still called in this scene, so it has to work without them.
struct TuningScene : ProgressionScene {
    TestManager* tm = nullptr;
    GameObject* overlay = nullptr;
    TuningScene() {
        scene.Build([&] {
            tm = scene.CreateObject("TestManager")->AddComponent<TestManager>();
            // The maximum is raised to 100 before the value is set, so that 8, 12 and the later 20
            // all lie within the slider's range.
            auto slider = [&](const char* name, float v) {
                auto* s = Control(canvas, name)->AddComponent<ui::Slider>();
                s->maxValue = 100;
                s->SetValueWithoutNotify(v);
                return s;
            };
            tm->enemySpeedSlider = slider("enemySpeedSlider", 8);
            tm->enemyTurnSlider = slider("enemyTurnSlider", 2);
            tm->missileSpeedSlider = slider("missileSpeedSlider", 12);
            tm->missileTurnSlider = slider("missileTurnSlider", 3);
            tm->coverAlphaSlider = slider("coverAlphaSlider", 0.25f);
            tm->noColliderToggle = Control(canvas, "noColliderToggle")->AddComponent<ui::Toggle>();
            tm->fpsToggle = Control(canvas, "fpsToggle")->AddComponent<ui::Toggle>();
            GameObject* cover = Control(canvas, "BlackCover");
            // The alpha starts at 0, so the 0.25 expected after closing can come only from the
            // slider.
            cover->AddComponent<ui::DisplayGroup>()->alpha = 0;
            tm->blackCover = cover->AddComponent<ui::Image>();
            overlay = scene.CreateObject("FrameRate");
            tm->frameRateManager = overlay->AddComponent<ui::DisplayGroup>();
        });
        Frame();
    }
};

// "Small" and "Big" read the enemy sliders (8 and 2), and other names fall through to the missile
// sliders (12 and 3). The match is case sensitive: "small" gets the missile values.
TEST(Tuning, EnemyValuesComeFromTheSlidersOfTheirKindAtTheMomentOfReading) {
    TuningScene s;
    struct Case {
        const char* type;
        float speed, turn;
    };
    for (const Case& c : {Case{"Small", 8, 2}, Case{"Big", 8, 2}, Case{"Missile", 12, 3}, Case{"", 12, 3},
                          Case{"small", 12, 3}}) {
        EXPECT_FLOAT_EQ(s.tm->GetEnemySpeed(c.type), c.speed) << c.type;
        EXPECT_FLOAT_EQ(s.tm->GetEnemyTurn(c.type), c.turn) << c.type;
    }
    // No frame runs between moving the slider and reading the speed, so a value cached at start or
    // refreshed once a frame would fail here.
    s.tm->enemySpeedSlider->SetValue(20);
    EXPECT_FLOAT_EQ(s.tm->GetEnemySpeed("Big"), 20);
}

TEST(Tuning, NoCollisionSwitchStartsOffAndHoldsItsState) {
    TuningScene s;
    EXPECT_FALSE(s.tm->IsNoColliderOn());
    s.tm->noColliderToggle->SetIsOn(true);
    s.Frames(3);
    EXPECT_TRUE(s.tm->IsNoColliderOn());
}

// Both effects are checked right after the call, without a frame in between. Closing twice shows
// the overlay going off and then on again as the switch changes.
TEST(Tuning, ClosingTheSettingsAppliesCoverAlphaAndOverlaySwitch) {
    TuningScene s;
    s.tm->OnSettingPnlClosing();
    EXPECT_FLOAT_EQ(s.tm->blackCover->GetComponent<ui::DisplayGroup>()->alpha, 0.25f);
    EXPECT_FALSE(s.tm->frameRateManager->enabled()) << "fps switch off: the overlay is off";
    s.tm->fpsToggle->SetIsOn(true);
    s.tm->OnSettingPnlClosing();
    EXPECT_TRUE(s.tm->frameRateManager->enabled());
}

// The total itself is compared, not a difference, so the test relies on the scene starting without
// coins.
TEST(Tuning, CoinButtonGrantsAThousandCoins) {
    TuningScene s;
    s.tm->TestGetCoinBtn();
    EXPECT_EQ(s.Coins(), 1000);
}

}  // namespace

#include "../GameFixture.h"
#include "game/content/GameScene.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/SteeringWheel.h"

namespace {

// In the real scene the player's sliders start at the values they overwrite: closing the settings
// untouched changes nothing, and a moved slider reaches the car and the steering.
TEST(TuningInTheGameScene, ClosingTheSettingsPushesThePlayerSlidersOnly) {
    GameFixture f;
    BuildGameScene(f.scene);
    f.Frames(3);
    auto* move = PlayerManager::Instance()->player->GetComponent<PlayerMove>();
    auto* wheel = SteeringWheel::Instance();
    TestManager* tm = TestManager::Instance();
    ASSERT_TRUE(move && wheel && tm);
    // These are the scene's own values, read before the first closing, so that the untouched
    // sliders can be compared with them afterwards.
    const float speed = move->chaseModeSpeed, blend = move->lerpForwardSpeed, twoHand = wheel->twoHandModeRotateSpeed;
    tm->OnSettingPnlClosing();
    EXPECT_FLOAT_EQ(move->chaseModeSpeed, speed);
    EXPECT_FLOAT_EQ(move->lerpForwardSpeed, blend);
    EXPECT_FLOAT_EQ(wheel->twoHandModeRotateSpeed, twoHand);
    // The new values are offsets from the ones just read, so the test does not depend on the
    // tuning numbers, but the sliders must be able to hold the sums.
    tm->playerSpeedSlider->SetValue(speed + 2);
    tm->twoHandSlider->SetValue(twoHand + 1);
    tm->OnSettingPnlClosing();
    EXPECT_FLOAT_EQ(move->chaseModeSpeed, speed + 2);
    EXPECT_FLOAT_EQ(wheel->twoHandModeRotateSpeed, twoHand + 1);
}

}  // namespace
