/*
 * Answers the menu's button presses and shows the feedback effects of a run. Steering style, skin
 * in use, owned cars and coins live in the preference store, while the game mode and the top panel
 * are static fields of DataController. Choosing a mode places a fresh car; starting the run then
 * shows the HUD and resets enemies, wheel and game data; Escape from a run or from game over
 * places a fresh car again. Other managers are looked up at each use and skipped when absent.
 */
#include "game/ui/UIManager.h"

#include "game/progression/DailyBonus.h"
#include "game/progression/Rate.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "engine/core/Scene.h"
#include "engine/tween/Anim.h"
#include "engine/ui/Button.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DataController.h"
#include "game/core/UIMessager.h"
#include "game/enemies/EnemyManager.h"
#include "game/native/Nativebridge.h"
#include "game/player/CamManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/SteeringWheel.h"
#include "game/player/SkinManager.h"
#include "game/ui/BackButtonCtl.h"
#include "game/ui/CarShopPnl.h"
#include "game/ui/HideData.h"
#include "game/ui/MainMenuPnl.h"
#include "game/ui/RatePnl.h"
#include "game/world/CoinManager.h"
#include "game/world/SceneManager.h"

namespace game {

using DC = DataController;
using engine::Color;

namespace {
constexpr Color kRed(1, 0, 0, 1);
constexpr Color kBlue(0, 0, 1, 1);
constexpr Color kWhite(1, 1, 1, 1);
constexpr Color kYellow(1, 0.9215686f, 0.0156863f, 1);
constexpr float kFeverTintAlpha = 0.6f;
constexpr float kFeverFadeSeconds = 0.5f;
constexpr float kSplashColourSeconds = 0.5f;
constexpr float kComboPopScale = 2.0f;
constexpr float kComboPopSeconds = 0.2f;
constexpr float kOtherModeAlpha = 0.4f;

void SetGroupAlpha(engine::ui::Button* button, float alpha) {
    if (!button) return;
    if (auto* g = button->GetComponent<engine::ui::DisplayGroup>()) g->alpha = alpha;
}

void SetActive(engine::Component* c, bool active) {
    if (c) c->gameObject().SetActive(active);
}

// Animates the alpha alone and leaves red, green and blue as they are. The callbacks hold a Ref
// and test it, because the image may be gone before the tween ends. The first argument is the
// image as an Object, the same pointer that StopAllOn gets elsewhere here, so a later stop finds
// this tween. A null image gives an empty Tween.
engine::Tween FadeAlpha(engine::ui::Image* image, float end, float seconds) {
    if (!image) return {};
    engine::Ref<engine::ui::Image> ref(image);
    return engine::anim::Animate<float>(
        static_cast<const engine::Object*>(image), [ref] { return ref ? ref->color.a : 0.0f; },
        [ref](const float& a) {
            if (ref) ref->color.a = a;
        },
        end, seconds);
}

// Moves all four channels, so ending on kRed or kBlue also brings the alpha to 1. Unlike FadeAlpha
// it does not return early on null: the caller tests the image first.
engine::Tween TintTo(engine::ui::Image* image, Color end, float seconds) {
    engine::Ref<engine::ui::Image> ref(image);
    return engine::anim::Animate<Color>(
        static_cast<const engine::Object*>(image), [ref] { return ref ? ref->color : Color(); },
        [ref](const Color& c) {
            if (ref) ref->color = c;
        },
        end, seconds);
}
}  // namespace

void UIManager::OnCreate() {
    engine::SingletonBehaviour<UIManager>::OnCreate();
    if (Nativebridge* bridge = Nativebridge::Instance()) bridge->Init();
    Invoke(&UIManager::ShowFirstCBInter, firstBannerDelay);
    // Written only when the key is missing, so a choice from an earlier session survives. Car 1
    // matches the fallback that UpdateBuyOrChooseItBtn reads.
    if (!prefs().HasKey("UsingSkinIndex")) prefs().SetInt("UsingSkinIndex", 1);
}

void UIManager::OnEnable() { UIMessager::EscClickEvent.Subscribe(this, &UIManager::OnBackBtnClick); }
void UIManager::OnDisable() { UIMessager::EscClickEvent.Unsubscribe(this, &UIManager::OnBackBtnClick); }

// Records where both texts rest before an effect moves them; the callbacks at the end of each rise
// put them back here.
void UIManager::OnStart() {
    if (addScoreTxt) addScoreTxtInitLocalPos = addScoreTxt->transform().localPosition();
    if (addCoinText) addCoinTxtInitLocalPos = addCoinText->transform().localPosition();
}

void UIManager::ShowFirstCBInter() {
    if (Nativebridge* bridge = Nativebridge::Instance()) bridge->ShowBanner(true);
}

// --- operate mode ------------------------------------------------------------------------------

void UIManager::SetOperateMode(const std::string& modeStr) {
    if (modeStr == "OneHand") {
        DC::operateMode = DC::OperateMode::OneHand;
        prefs().SetString("OperateMode", "OneHand");
    } else if (modeStr == "TwoHand") {
        DC::operateMode = DC::OperateMode::TwoHand;
        prefs().SetString("OperateMode", "TwoHand");
    }
    // An unknown modeStr has stored nothing by now, so this just applies the stored style again.
    UpdateOperateMode();
}

// The stored string decides: the button alphas and DC::operateMode both follow it, with OneHand
// when nothing is stored. The chosen button gets alpha 1 and the other 0.4. A stored string that
// is neither style changes nothing.
void UIManager::UpdateOperateMode() {
    const std::string stored = prefs().GetString("OperateMode", "OneHand");
    if (stored == "OneHand") {
        SetGroupAlpha(oneHandBtn, 1);
        SetGroupAlpha(twoHandBtn, kOtherModeAlpha);
        DC::operateMode = DC::OperateMode::OneHand;
    } else if (stored == "TwoHand") {
        SetGroupAlpha(oneHandBtn, kOtherModeAlpha);
        SetGroupAlpha(twoHandBtn, 1);
        DC::operateMode = DC::OperateMode::TwoHand;
    }
}

// --- mode choice and run start -----------------------------------------------------------------

void UIManager::PlaceFreshCar() {
    // The car is generated first, so that the camera placement and the field reset run with the
    // new one in place.
    if (PlayerManager* players = PlayerManager::Instance()) players->GeneratePlayer();
    if (CamManager* cam = CamManager::Instance()) cam->InitCameraPos();
    if (SceneManager* field = SceneManager::Instance()) field->Reset();
}

void UIManager::OnBackBtnClick() {
    // These are the same two states in which SubModeStartPnl shows itself again on Escape, so the
    // start screen returns together with a fresh car. Under other top panels the press is ignored
    // here.
    if (DC::topPanel == DC::TopPanel::InGame || DC::topPanel == DC::TopPanel::GameOver) PlaceFreshCar();
}

void UIManager::OnGoToSubModeBtnClick(const std::string& modeStr) {
    if (Rate* rate = Add_T ? Add_T->GetComponentInChildren<Rate>(true) : nullptr) rate->Check();
    if (Nativebridge* bridge = Nativebridge::Instance())
        bridge->ReportAnalytics("Button_Event", EventParams("menu", "menu_gameMode", "0"));
    if (modeStr == "CarVsCops")
        DC::gameMode = DC::GameMode::CarVsCops;
    else if (modeStr == "LoopDrive")
        DC::gameMode = DC::GameMode::LoopDrive;
    // Comes after the assignment so that the new mode is already in force. An unknown modeStr
    // keeps the previous mode and still gets a fresh car.
    PlaceFreshCar();
}

void UIManager::OnStartGameBtnClick() {
    prefs().AddInt("kaiju", 1);
    HideData* hud = Add_T ? Add_T->GetComponentInChildren<HideData>(true) : nullptr;
    if (hud && hud->Health) hud->Health->SetActive(true);
    if (hud && hud->Score) hud->Score->SetActive(true);
    if (Nativebridge* bridge = Nativebridge::Instance())
        bridge->ReportAnalytics("Button_Event", EventParams("changemode", prefs().GetString("OperateMode"), "0"));
    if (BackButtonCtl* back = Add_T ? Add_T->GetComponentInChildren<BackButtonCtl>(true) : nullptr) back->ShowButton();
    // Runs before topPanel changes, so code that reads it during this call still sees the previous
    // panel.
    if (UIMessager* hub = UIMessager::Instance()) hub->OnSubModePnlStartBtnClick();
    // Assigned directly rather than through SetTopPanelNextFrame, so InGame already holds during
    // the resets below.
    DC::topPanel = DC::TopPanel::InGame;
    if (EnemyManager* enemies = EnemyManager::Instance()) enemies->ResetEnemy();
    if (SteeringWheel* wheel = SteeringWheel::Instance()) wheel->Reset();
    if (DataController* data = DataController::Instance()) data->ResetGameData();
    if (CoinManager* coins = CoinManager::Instance()) coins->GenerateCoins();
}

void UIManager::OnLeaderboardBtnClick(const std::string&) {}

// --- in-game feedback --------------------------------------------------------------------------

void UIManager::ShowCurrentHealth(int currentHealth) {
    if (curentHealthTxt) curentHealthTxt->text = "x" + std::to_string(currentHealth);
}

void UIManager::ShowFeverScreenSplash() {
    // Stands before the null test because the tint does not depend on the splash image.
    FadeAlpha(fakePostEffect, kFeverTintAlpha, kFeverFadeSeconds);
    if (!feverScreenSplash) return;
    feverScreenSplash->gameObject().SetActive(true);
    // Half a second to red, half a second to blue, then the same way back, so one full swing takes
    // two seconds. The repeat count of -1 sets no end; HideFeverScreenSplash takes the splash off.
    feverSplashSequence = engine::anim::NewTimeline();
    feverSplashSequence.Then(TintTo(feverScreenSplash, kRed, kSplashColourSeconds))
        .Then(TintTo(feverScreenSplash, kBlue, kSplashColourSeconds))
        .Repeat(-1, engine::RepeatMode::PingPong);
}

void UIManager::HideFeverScreenSplash() {
    if (feverScreenSplash) {
        engine::anim::StopAllOn(static_cast<const engine::Object*>(feverScreenSplash.get()));
        feverScreenSplash->gameObject().SetActive(false);
    }
    FadeAlpha(fakePostEffect, 1, kFeverFadeSeconds);
}

void UIManager::ShowComboAndAddScoreEffect(int comboNum, int mulfiplifer) {
    SetActive(comboImg, true);
    if (comboTxt) comboTxt->text = "X" + std::to_string(comboNum);
    // The score text shows the product: a comboNum of 3 and a mulfiplifer of 5 give "X3" and
    // "+15". This is display only, and no score is stored here.
    ShowAddScoreEffect(comboNum * mulfiplifer);
}

void UIManager::HideCombo() { SetActive(comboImg, false); }

void UIManager::ShowAddScoreEffect(int score) {
    if (addScoreTxt) {
        addScoreTxt->text = "+" + std::to_string(score);
        addScoreTxt->gameObject().SetActive(true);
        engine::Transform& t = addScoreTxt->transform();
        engine::Ref<engine::ui::Text> txt = addScoreTxt;
        // The callback runs half a second later, so it holds Refs to the manager and the text
        // instead of a bare this, and does nothing if either is gone.
        engine::Ref<UIManager> self(this);
        // Rises 40 units from the current height. The callback hides the text before moving it
        // back, so the jump down is not seen and a later rise starts from the recorded place.
        addScoreTween = engine::anim::LocalMoveYTo(t, t.localPosition().y + addTextRise, addTextRiseSeconds)
                            .WhenDone([self, txt] {
                                if (!txt || !self) return;
                                txt->gameObject().SetActive(false);
                                txt->transform().SetLocalPosition(self->addScoreTxtInitLocalPos);
                            });
    }
    // The combo text pops on each score gain, also when it comes without a combo: yellow while it
    // grows to twice its size in 0.2 seconds, then straight back to white at scale 1.
    if (comboTxt) {
        comboTxt->color = kYellow;
        engine::Ref<engine::ui::Text> txt = comboTxt;
        engine::anim::ScaleTo(comboTxt->transform(), kComboPopScale, kComboPopSeconds).WhenDone([txt] {
            if (!txt) return;
            txt->color = kWhite;
            txt->transform().SetLocalScale({1, 1, 1});
        });
    }
}

void UIManager::ShowAddCoinEffect(int coinNum) {
    if (!addCoinText) return;
    addCoinText->text = "+" + std::to_string(coinNum);
    addCoinText->gameObject().SetActive(true);
    engine::Transform& t = addCoinText->transform();
    engine::Ref<engine::ui::Text> txt = addCoinText;
    engine::Ref<UIManager> self(this);
    // Works like the score rise, but with its own resting place and tween, so both texts can move
    // at the same time.
    addCoinTween = engine::anim::LocalMoveYTo(t, t.localPosition().y + addTextRise, addTextRiseSeconds)
                       .WhenDone([self, txt] {
                           if (!txt || !self) return;
                           txt->gameObject().SetActive(false);
                           txt->transform().SetLocalPosition(self->addCoinTxtInitLocalPos);
                       });
}

void UIManager::ShowHurtFlash() {
    if (!hurtFlash) return;
    // A second hit within 0.4 seconds has to end the running fade first. Otherwise two fades would
    // write the same alpha, and the callback of the earlier one would switch the image off in the
    // middle of the new flash.
    engine::anim::StopAllOn(static_cast<const engine::Object*>(hurtFlash.get()));
    hurtFlash->color.a = hurtFlashAlpha;
    hurtFlash->gameObject().SetActive(true);
    engine::Ref<engine::ui::Image> flash = hurtFlash;
    FadeAlpha(hurtFlash, 0, hurtFlashSeconds).WhenDone([flash] {
        if (flash) flash->gameObject().SetActive(false);
    });
}

// --- daily-bonus hand-over ---------------------------------------------------------------------

void UIManager::ShowDailyBonus(int consecutiveLogInNum) {
    DC::topPanel = DC::TopPanel::DailyBonus;
    if (!dailyBonusPanel) return;
    dailyBonusPanel->SetActive(true);
    if (auto* bonus = dailyBonusPanel->GetComponent<DailyBonus>()) {
        bonus->OnPanelShowing();
        // Comes after OnPanelShowing, so the day it marks stands over whatever the showing step
        // prepared.
        bonus->ShowBonus(consecutiveLogInNum);
    }
}

void UIManager::ShowMainMenuPnl() {
    if (mainMenuPanel) mainMenuPanel->OnPanelShowing();
}

// --- rating prompt -----------------------------------------------------------------------------

void UIManager::ShowRatePnl() {
    if (Nativebridge* bridge = Nativebridge::Instance()) bridge->ShowBanner(false);
    if (RatePnl* panel = ratePnl ? ratePnl->GetComponent<RatePnl>() : nullptr) panel->OnPanelShowing();
}

void UIManager::OnRateBtnClick() {
    if (Nativebridge* bridge = Nativebridge::Instance()) bridge->ShowRateApp();
    if (RatePnl* panel = ratePnl ? ratePnl->GetComponent<RatePnl>() : nullptr) panel->OnPanelClosing();
    // Stored on the press itself, whatever the player then does on the store's page.
    prefs().SetInt("HasRated", 1);
    if (Nativebridge* bridge = Nativebridge::Instance())
        bridge->ReportAnalytics("Button_Event",
                                EventParams_Two("game", "game_rate", std::to_string(prefs().GetInt("Rate_Count", 0)), "1"));
}

// --- car shop ----------------------------------------------------------------------------------

void UIManager::ShowCarsShopCamera() {
    if (carShopCamera) carShopCamera->SetActive(true);
}

void UIManager::HideCarsShopCamera() {
    if (carShopCamera) carShopCamera->SetActive(false);
}

void UIManager::SetChooseItLabel(bool selected) {
    if (!chooseItBtn) return;
    const auto& children = chooseItBtn->gameObject().children();
    // The label is found by its position among the children, so their order in the button matters.
    // With fewer than two children, or no Text on the second, nothing is written.
    auto* label = children.size() > 1 ? children[1]->GetComponent<engine::ui::Text>() : nullptr;
    if (!label) return;
    Nativebridge* bridge = Nativebridge::Instance();
    // Without a bridge the language counts as not English, and the Chinese labels are used.
    const bool english = bridge && bridge->IsEnglish();
    if (english)
        label->text = selected ? "Selected" : "Select";
    else
        label->text = selected ? "已选中" : "未选中";
}

void UIManager::UpdateBuyOrChooseItBtn(int skinIndex) {
    // Despite the key's name, a nonzero value means the car is owned: buying stores 1, and a
    // missing key reads as 0, still for sale.
    const bool owned = prefs().GetInt("CarLock" + std::to_string(skinIndex), 0) != 0;
    SetActive(buyItBtn, !owned);
    SetActive(chooseItBtn, owned);
    if (owned) {
        // With a stored UsingSkinIndex of 3, showing car 3 gives the selected label and showing
        // car 4 the other one.
        SetChooseItLabel(skinIndex == prefs().GetInt("UsingSkinIndex", 1));
        return;
    }
    const SkinManager* skins = SkinManager::Instance();
    // The price is that of the car SkinManager is showing, not one looked up by skinIndex, so
    // callers pass the index of the car on display.
    if (priceText && skins) priceText->text = std::to_string(skins->GetCurrentShowingCarPrice());
}

void UIManager::OnBuyItBtnClick() {
    if (Nativebridge* bridge = Nativebridge::Instance())
        bridge->ReportAnalytics("Button_Event", EventParams("shop", "shop_buy", "0"));
    const SkinManager* skins = SkinManager::Instance();
    if (!skins) return;
    const int price = skins->GetCurrentShowingCarPrice();
    const int coins = prefs().GetInt("CoinsNum", 0);
    // The exact price is enough: 100 coins buy a car for 100 and leave 0. With 99 nothing is
    // spent, and the shake points the player to the coins-for-video button.
    if (coins < price) {
        ShakeShopVideoBtn();
        return;
    }
    prefs().SetInt("CoinsNum", coins - price);
    // Called once the new balance is stored, so a reader of CoinsNum gets the reduced amount.
    if (UIMessager* hub = UIMessager::Instance()) hub->CostCoin();
    prefs().SetInt("CarLock" + std::to_string(skins->currentDisplayingCarIndex), 1);
    // Shows choose in place of buy, with the label of the car just bought (the label may still
    // name the state of the car shown before).
    UpdateBuyOrChooseItBtn(skins->currentDisplayingCarIndex);
}

void UIManager::ShakeShopVideoBtn() {
    // The old shake is stopped before the rotation is reset. In the other order it could tilt the
    // button again, and repeated presses would not each start from upright.
    videoBtnTw.Stop();
    if (!shopVideoBtn) return;
    engine::Transform& t = shopVideoBtn->transform();
    t.SetLocalRotation(engine::Quat(1, 0, 0, 0));
    // About the screen's normal only: a flat control turned about x or y would just squash.
    videoBtnTw = engine::anim::ShakeLocalRotation(t, videoBtnShakeSeconds, engine::Vec3(0, 0, videoBtnShakeStrength),
                                                  videoBtnShakeVibrato, videoBtnShakeRandomness, true);
}

void UIManager::OnChooseItBtnClick() {
    PlayerManager* players = PlayerManager::Instance();
    const SkinManager* skins = SkinManager::Instance();
    // The skin is applied and stored only when there is a car to put it on; the shop closes either
    // way.
    if (players && players->GetPlayer() && skins) {
        if (Nativebridge* bridge = Nativebridge::Instance()) bridge->ShowBanner(true);
        const int chosen = skins->currentDisplayingCarIndex;
        // UpdateBuyOrChooseItBtn shows this button for owned cars alone, so ownership is not read
        // again here.
        players->ApplySkin(chosen);
        prefs().SetInt("UsingSkinIndex", chosen);
    }
    if (carShopPanel) carShopPanel->OnPanelClosing();
}

}  // namespace game
