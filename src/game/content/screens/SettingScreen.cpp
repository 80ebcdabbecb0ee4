#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ScreensContent.h"
#include "game/content/screens/Screens.h"
#include "game/ui/PanelManager.h"
#include "game/ui/SettingPnl.h"
#include "game/ui/UIManager.h"

namespace game::screens {

using namespace engine;

namespace {
const Vec2 kCardSize(680, 1120);
const Vec2 kTitlePos(0, 480);
const Vec2 kClosePos(0, -450);
const Vec2 kCloseSize(320, 110);
}  // namespace

void BuildSettingScreen(ScreenBuild& b) {
    Scene& s = b.scene;
    GameObject* p = b.refs.settingPnl;
    Shade(s, "Shade", p, look::kPanelShade)->GetComponent<ui::Image>()->raycastTarget = false;
    Card(s, "Card", p, {0, 0}, kCardSize, look::kCard)->GetComponent<ui::Image>()->raycastTarget = false;
    Shadowed(Text(s, "SettingTitleTxt", p, kTitlePos, {600, 100}, {"Settings", "设置"}, look::kTitleSize, look::kGold))->bold = true;
    b.refs.settingsContentRoot = Container(s, "SettingsContent", p);
    // Closing by button takes the same way as the back key: settings applied, main menu shown.
    Button(s, "SettingCloseBtn", p, kClosePos, kCloseSize, look::kPrimary, {"Close", "关闭"},
           [panels = b.panels, setting = b.setting, ui = b.ui] {
               panels->ClosePanel(setting);
               ui->ShowMainMenuPnl();
           });
}

}  // namespace game::screens
