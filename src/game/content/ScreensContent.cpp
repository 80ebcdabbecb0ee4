/*
 * Builds the canvas and the game's panels in two passes, and leaves pointers to them in ScreenRefs
 * for the builders that run later. The first pass creates each panel object, most with its
 * controller component, which fixes the drawing order. The second hands one ScreenBuild, holding
 * those components, to the screen builders. Last come the object for the back button and HUD
 * helpers and the links UIManager needs.
 */
#include "game/content/ScreensContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DisplayGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/content/SceneContent.h"
#include "game/content/screens/Screens.h"
#include "game/core/DataController.h"
#include "game/progression/Rate.h"
#include "game/ui/BackButtonCtl.h"
#include "game/ui/CarShopPnl.h"
#include "game/ui/GameOverPnl.h"
#include "game/ui/GamePnl.h"
#include "game/ui/HideData.h"
#include "game/ui/LoadingPnl.h"
#include "game/ui/MainMenuPnl.h"
#include "game/ui/MainUISystemSingleton.h"
#include "game/ui/Managers.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PausePnl.h"
#include "game/ui/QuitPnl.h"
#include "game/ui/RatePnl.h"
#include "game/ui/RevivePnl.h"
#include "game/ui/SettingPnl.h"
#include "game/ui/SubModeStartPnl.h"
#include "game/ui/UIManager.h"

namespace game {

using namespace engine;
using screens::Panel;

namespace {

// Stores the new panel object in `slot`, a field of ScreenRefs, and returns its component for
// ScreenBuild, so one call fills both records. The final `false` makes the display group start
// hidden.
template <class P>
P* MakePanel(Scene& s, GameObject*& slot, const char* name, GameObject* canvas) {
    slot = Panel(s, name, canvas, false);
    return slot->AddComponent<P>();
}

}  // namespace

void BuildScreens(SceneContent& c) {
    Scene& s = c.scene;
    ScreenRefs& r = c.screens;

    r.canvas = s.CreateObject("Canvas");
    r.canvas->AddComponent<ui::RectTransform>();
    // Above any other canvas of the scene (the demonstration's, world labels), so the game's
    // screens are seen and pressed first.
    r.canvas->AddComponent<ui::Canvas>()->sortOrder = 1;
    r.canvas->AddComponent<MainUISystemSingleton>();

    // An object created here is not written back to `c.managers`. BuildShop finds UIManager
    // through that field, so the caller has to set it beforehand for the shop camera to be linked.
    GameObject* managers = c.managers ? c.managers : s.CreateObject("GameManagers");
    screens::ScreenBuild b{s, r};
    b.ui = managers->AddComponent<UIManager>();
    b.panels = managers->AddComponent<PanelManager>();
    managers->AddComponent<Managers>();

    // Panels in drawing order, all hidden: the first screen is chosen at start-up.
    b.mainMenu = MakePanel<MainMenuPnl>(s, r.mainMenuPnl, "MainMenuPnl", r.canvas);
    b.subModeStart = MakePanel<SubModeStartPnl>(s, r.subModeStartPnl, "SubModeStartPnl", r.canvas);
    b.game = MakePanel<GamePnl>(s, r.gamePnl, "GamePnl", r.canvas);
    b.gameOver = MakePanel<GameOverPnl>(s, r.gameOverPnl, "GameOverPnl", r.canvas);
    b.revive = MakePanel<RevivePnl>(s, r.revivePnl, "RevivePnl", r.canvas);
    b.pause = MakePanel<PausePnl>(s, r.pausePnl, "PausePnl", r.canvas);
    b.carShop = MakePanel<CarShopPnl>(s, r.carShopPnl, "CarShopPnl", r.canvas);
    b.setting = MakePanel<SettingPnl>(s, r.settingPnl, "SettingPnl", r.canvas);
    b.quit = MakePanel<QuitPnl>(s, r.quitPnl, "QuitPnl", r.canvas);
    b.rate = MakePanel<RatePnl>(s, r.ratePnl, "RatePnl", r.canvas);
    // The daily bonus is switched on when offered, so its group starts shown on a switched-off object.
    r.dailyBonusPnl = Panel(s, "DailyBonus", r.canvas, true);
    r.dailyBonusPnl->SetActive(false);
    // Created after the other panels so that it draws over them; unlike the daily bonus, its
    // object stays switched on.
    r.loadingPnl = Panel(s, "LoadingPnl", r.canvas, true);
    r.loadingPnl->AddComponent<LoadingPnl>();

    // Every panel and its component exists by now, so the order of these calls does not affect the
    // drawing order.
    screens::BuildMainMenuScreen(b);
    screens::BuildSubModeStartScreen(b);
    screens::BuildGameScreen(b);
    screens::BuildGameOverScreen(b);
    screens::BuildReviveScreen(b);
    screens::BuildSettingScreen(b);
    screens::BuildQuitScreen(b);
    screens::BuildPauseScreen(b);
    screens::BuildRateScreen(b);
    screens::BuildLaterScreens(b);
    screens::BuildShopScreen(b);
    screens::BuildLoadingScreen(b);

    r.addT = s.CreateObject("Add_T", r.canvas);
    auto* back = r.addT->AddComponent<BackButtonCtl>();
    // This and the two lookups below go by object name under GamePnl, so they must follow the
    // screen builders, and renaming those objects would break the links.
    back->BackButton = r.gamePnl->FindDescendant("BackButton");
    auto* hud = r.addT->AddComponent<HideData>();
    hud->Health = r.gamePnl->FindDescendant("Health");
    hud->Score = r.gamePnl->FindDescendant("Score");
    r.addT->AddComponent<Rate>();

    b.ui->Add_T = r.addT;
    b.ui->mainMenuPanel = b.mainMenu;
    b.ui->dailyBonusPanel = r.dailyBonusPnl;
}

}  // namespace game
