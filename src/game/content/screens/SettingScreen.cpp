#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ScreensContent.h"
#include "game/content/screens/Screens.h"
#include "game/devtools/TestManager.h"
#include "game/ui/PanelManager.h"
#include "game/ui/SettingPnl.h"
#include "game/ui/SettingPnlDevFold.h"
#include "game/ui/UIManager.h"

namespace game::screens {

using namespace engine;

namespace {
// Folded, a compact card for players; unfolded, a taller card (drawn over it) that also holds
// the developer section between the sound and music controls and the close button. Both stay
// clear of the banner along the bottom 110 units.
const Vec2 kCardPos(0, 40), kCardSize(600, 700);
const Vec2 kDevCardPos(0, 50), kDevCardSize(700, 1210);
const Vec2 kTitleSize(560, 100);
const Vec2 kTitleFolded(0, 310), kTitleUnfolded(0, 595);
const Vec2 kCloseSize(320, 100);
const Vec2 kCloseFolded(0, -120), kCloseUnfolded(0, -430);
const Vec2 kDevBtnSize(260, 54);
const Vec2 kDevBtnFolded(0, -245), kDevBtnUnfolded(0, -522);
const Color kDevBtnColor(0.24f, 0.27f, 0.36f, 1);
constexpr float kDevBtnTextSize = 26;

ui::RectTransform* RectOf(const Component* c) { return c->GetComponent<ui::RectTransform>(); }
}  // namespace

void BuildSettingScreen(ScreenBuild& b) {
    Scene& s = b.scene;
    GameObject* p = b.refs.settingPnl;
    auto* fold = p->AddComponent<SettingPnlDevFold>();
    Shade(s, "Shade", p, look::kPanelShade)->GetComponent<ui::Image>()->raycastTarget = false;
    Card(s, "Card", p, kCardPos, kCardSize, look::kCard)->GetComponent<ui::Image>()->raycastTarget = false;
    // The developer section: filled by the tuning and demo builders, inactive until unfolded.
    GameObject* dev = Container(s, "DevToolsSection", p);
    Card(s, "DevCard", dev, kDevCardPos, kDevCardSize, look::kCard)->GetComponent<ui::Image>()->raycastTarget = false;
    fold->devSection = dev;

    ui::Text* title = Shadowed(Text(s, "SettingTitleTxt", p, kTitleFolded, kTitleSize, {"Settings", "设置"}, look::kTitleSize, look::kGold));
    title->bold = true;
    fold->Place(RectOf(title), kTitleFolded, kTitleUnfolded);
    b.refs.settingsContentRoot = Container(s, "SettingsContent", p);
    // Closing by button takes the same way as the back key: settings applied, main menu shown.
    ui::Button* close = Button(s, "SettingCloseBtn", p, kCloseFolded, kCloseSize, look::kPrimary, {"Close", "关闭"},
                               [panels = b.panels, setting = b.setting, ui = b.ui] {
                                   panels->ClosePanel(setting);
                                   ui->ShowMainMenuPnl();
                               });
    fold->Place(RectOf(close), kCloseFolded, kCloseUnfolded);
    Ref<SettingPnlDevFold> foldRef(fold);
    ui::Button* devBtn = Button(s, "DevToolsBtn", p, kDevBtnFolded, kDevBtnSize, kDevBtnColor,
                                {"Developer tools", "开发者工具"},
                                [foldRef] {
                                    if (foldRef) foldRef->Toggle();
                                    TestManager::UnlockDevKeys();
                                },
                                kDevBtnTextSize);
    fold->Place(RectOf(devBtn), kDevBtnFolded, kDevBtnUnfolded);
    fold->SetUnfolded(false);
}

}  // namespace game::screens
