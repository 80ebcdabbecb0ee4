#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/tween/Timeline.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}

namespace game {

class MainMenuPnl;
class CarShopPnl;

// The menu controller: what the menu's controls call to choose a mode and start a run, the
// in-game feedback effects, and the holder of most screen references.
class UIManager : public engine::SingletonBehaviour<UIManager> {
public:
    static constexpr float firstBannerDelay = 2.0f;
    static constexpr float addTextRise = 40.0f;
    static constexpr float addTextRiseSeconds = 0.5f;

    engine::Ref<engine::GameObject> Add_T;  // carries BackButtonCtl, HideData and Rate

    // Operate-mode buttons; the display group on each object marks the chosen style.
    engine::Ref<engine::ui::Button> oneHandBtn;
    engine::Ref<engine::ui::Button> twoHandBtn;

    // In-game feedback.
    engine::Ref<engine::ui::Text> curentHealthTxt;
    engine::Ref<engine::ui::Image> feverScreenSplash;
    engine::Timeline feverSplashSequence;
    engine::Ref<engine::ui::Image> fakePostEffect;
    engine::Ref<engine::ui::Image> comboImg;
    engine::Ref<engine::ui::Text> comboTxt;
    engine::Ref<engine::ui::Text> addScoreTxt;
    engine::Vec3 addScoreTxtInitLocalPos{0, 0, 0};
    engine::Tween addScoreTween;
    engine::Ref<engine::ui::Text> addCoinText;
    engine::Vec3 addCoinTxtInitLocalPos{0, 0, 0};
    engine::Tween addCoinTween;
    // A red edge flash on a hit: the camera's small shake alone hardly shows from its height.
    engine::Ref<engine::ui::Image> hurtFlash;
    static constexpr float hurtFlashAlpha = 0.8f;
    static constexpr float hurtFlashSeconds = 0.4f;

    // Daily-bonus hand-over: the daily-bonus panel's object (carrying DailyBonus) and the main menu.
    engine::Ref<engine::GameObject> dailyBonusPanel;
    engine::Ref<MainMenuPnl> mainMenuPanel;

    // Rating prompt: the rating panel's image (its object carries the RatePnl).
    engine::Ref<engine::ui::Image> ratePnl;
    // Car shop: the camera object showing the carousel, the panel, its buttons (the choose
    // button's second child holds its label), the price and the coins-for-video button.
    engine::Ref<engine::GameObject> carShopCamera;
    engine::Ref<CarShopPnl> carShopPanel;
    engine::Ref<engine::ui::Button> buyItBtn;
    engine::Ref<engine::ui::Button> chooseItBtn;
    engine::Ref<engine::ui::Text> priceText;
    engine::Ref<engine::ui::Button> shopVideoBtn;
    engine::Tween videoBtnTw;
    static constexpr float videoBtnShakeSeconds = 1.0f;
    static constexpr float videoBtnShakeStrength = 20.0f;
    static constexpr int videoBtnShakeVibrato = 45;
    static constexpr float videoBtnShakeRandomness = 90.0f;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    // Steering style (stored under "OperateMode").
    void SetOperateMode(const std::string& modeStr);
    void UpdateOperateMode();

    // Mode choice and run start.
    void OnGoToSubModeBtnClick(const std::string& modeStr);
    void OnStartGameBtnClick();
    void OnLeaderboardBtnClick(const std::string& typeStr);

    // In-game feedback.
    void ShowCurrentHealth(int currentHealth);
    void ShowFeverScreenSplash();
    void HideFeverScreenSplash();
    void ShowComboAndAddScoreEffect(int comboNum, int mulfiplifer);
    void HideCombo();
    void ShowAddScoreEffect(int score);
    void ShowAddCoinEffect(int coinNum);
    void ShowHurtFlash();

    // Daily-bonus hand-over. Without a streak day the panel marks the first day.
    void ShowDailyBonus(int consecutiveLogInNum);
    void ShowMainMenuPnl();

    // Rating prompt: banner off and the rating panel up; the rate button opens the store's rating
    // page and ends all prompting.
    void ShowRatePnl();
    void OnRateBtnClick();
    // Car shop.
    void ShowCarsShopCamera();
    void HideCarsShopCamera();
    void UpdateBuyOrChooseItBtn(int skinIndex);
    void OnBuyItBtnClick();
    void OnChooseItBtnClick();
    void ShakeShopVideoBtn();
    // "Selected" or "Select" on the choose button, in the language the host reports.
    void SetChooseItLabel(bool selected);

private:
    void OnBackBtnClick();
    void ShowFirstCBInter();
    void PlaceFreshCar();
};

}  // namespace game
