/*
 * Fills the main menu panel with its title, two mode buttons, steering choice, shop and settings
 * buttons and coin counter, all placed from the panel's centre. The button handlers copy the
 * pointers they need out of the ScreenBuild, so its controllers and panels must be set before this
 * runs. A mode button reports its mode, then swaps the menu for the sub-mode panel. The steering
 * buttons are handed to the UIManager and find out whether they are chosen by reading
 * DataController::operateMode.
 */
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ScreensContent.h"
#include "game/core/DataController.h"
#include "game/content/screens/Screens.h"
#include "game/native/GoShop.h"
#include "game/ui/FixedUI.h"
#include "game/ui/MainMenuPnl.h"
#include "game/ui/PanelManager.h"
#include "game/ui/SettingPnl.h"
#include "game/ui/SubModeStartPnl.h"
#include "game/ui/UIManager.h"

namespace game::screens {

using namespace engine;

namespace {
const Vec2 kTitlePos(0, 430);
const Vec2 kModeSize(520, 190);
const Vec2 kCarVsCopsPos(0, 170);
const Vec2 kLoopDrivePos(0, -60);
const Vec2 kSteeringLabelPos(0, -205);
const Vec2 kHandSize(250, 100);
// At x = -140 and 140 and 250 wide, the two steering choices span -265 to -15 and 15 to 265, which
// leaves a gap of 30 between them.
const float kHandX = 140, kHandY = -290;
const Vec2 kBottomSize(270, 110);
const float kBottomX = 170, kBottomY = -445;
const Vec2 kCoinPos(230, 600);
}  // namespace

void BuildMainMenuScreen(ScreenBuild& b) {
    Scene& s = b.scene;
    GameObject* p = b.refs.mainMenuPnl;
    Shade(s, "Shade", p, look::kPanelShade)->GetComponent<ui::Image>()->raycastTarget = false;
    Shadowed(Text(s, "TitleTxt", p, kTitlePos, {700, 120}, {"PURSUIT", "追击"}, look::kTitleSize * 1.3f, look::kGold))->bold = true;

    // The outer lambda uses `b` only during the build; the handler it returns holds copies of the
    // pointers, so it can outlive `b`. `mode` is kept as a bare pointer, so pass a string literal
    // or other text that lasts as long as the button.
    auto chooseMode = [&b](const char* mode) {
        return [ui = b.ui, panels = b.panels, sub = b.subModeStart, menu = b.mainMenu, mode] {
            ui->OnGoToSubModeBtnClick(mode);
            panels->OpenPanel(sub);
            panels->ClosePanel(menu);
        };
    };
    ui::Button* carVsCops = Button(s, "CarVsCopsBtn", p, kCarVsCopsPos, kModeSize, look::kPrimary,
                                   {"Car vs Cops", "警车追击"}, chooseMode("CarVsCops"), 56);
    ui::Button* loopDrive = Button(s, "LoopDriveBtn", p, kLoopDrivePos, kModeSize, look::kSecondary,
                                   {"Loop Drive", "环道飞驰"}, chooseMode("LoopDrive"), 56);
    auto* fixed = p->AddComponent<FixedUI>();
    fixed->Mode1_Img = &carVsCops->gameObject();
    fixed->Mode2_Img = &loopDrive->gameObject();

    Text(s, "SteeringTxt", p, kSteeringLabelPos, {600, 60}, {"Steering", "操控方式"}, look::kBodySize);
    auto hand = [&](const char* name, float x, const Label& caption, const char* mode) {
        return Choice(s, name, p, {x, kHandY}, kHandSize, look::kSecondary, caption,
                      [ui = b.ui, mode] { ui->SetOperateMode(mode); }, look::kBodySize, [mode] {
                          // Compares the name's characters, not its address. Any name but
                          // "OneHand" counts as two-handed, so while operateMode is TwoHand the
                          // "OneHand" button gets false and the "TwoHand" one true.
                          return DataController::operateMode == (std::string_view(mode) == "OneHand"
                                                                     ? DataController::OperateMode::OneHand
                                                                     : DataController::OperateMode::TwoHand);
                      });
    };
    b.ui->oneHandBtn = hand("OneHandBtn", -kHandX, {"One hand", "单手"}, "OneHand");
    b.ui->twoHandBtn = hand("TwoHandBtn", kHandX, {"Two hands", "双手"}, "TwoHand");

    // The shop screen's builder makes the button open the shop; the hook reports the press.
    ui::Button* shop = Button(s, "ShopBtn", p, {-kBottomX, kBottomY}, kBottomSize, look::kSecondary, {"Shop", "商店"}, nullptr);
    shop->gameObject().AddComponent<GoShop>()->uiState = GoShop::UIState::Main;
    Button(s, "SettingBtn", p, {kBottomX, kBottomY}, kBottomSize, look::kMuted, {"Settings", "设置"},
           [panels = b.panels, setting = b.setting, menu = b.mainMenu] {
               panels->OpenPanel(setting);
               panels->ClosePanel(menu);
           });

    b.refs.coinCounters.push_back(CoinCounter(b, "CoinsNumTxt", p, kCoinPos));
}

}  // namespace game::screens
