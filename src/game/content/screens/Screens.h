#pragma once
#include "game/content/screens/ScreenKit.h"

namespace engine {
class GameObject;
class Scene;
}

namespace game {

struct SceneContent;
struct ScreenRefs;
class UIManager;
class PanelManager;
class MainMenuPnl;
class SubModeStartPnl;
class GamePnl;
class GameOverPnl;
class SettingPnl;
class QuitPnl;
class RevivePnl;
class PausePnl;
class RatePnl;
class CarShopPnl;

namespace screens {

// What the screen builders share: the panels (made first, so that any button can switch any
// panel), the menu controller and the panel switcher the buttons call.
struct ScreenBuild {
    engine::Scene& scene;
    ScreenRefs& refs;
    UIManager* ui = nullptr;
    PanelManager* panels = nullptr;
    MainMenuPnl* mainMenu = nullptr;
    SubModeStartPnl* subModeStart = nullptr;
    GamePnl* game = nullptr;
    GameOverPnl* gameOver = nullptr;
    SettingPnl* setting = nullptr;
    QuitPnl* quit = nullptr;
    RevivePnl* revive = nullptr;
    PausePnl* pause = nullptr;
    RatePnl* rate = nullptr;
    CarShopPnl* carShop = nullptr;
};

// One builder per screen; each fills the panel object already made for it.
void BuildMainMenuScreen(ScreenBuild& b);
void BuildSubModeStartScreen(ScreenBuild& b);
void BuildGameScreen(ScreenBuild& b);
void BuildGameOverScreen(ScreenBuild& b);
void BuildReviveScreen(ScreenBuild& b);
void BuildSettingScreen(ScreenBuild& b);
void BuildQuitScreen(ScreenBuild& b);
void BuildPauseScreen(ScreenBuild& b);
void BuildRateScreen(ScreenBuild& b);
void BuildLaterScreens(ScreenBuild& b);  // daily bonus: background only
// The car shop's controls; after the main menu and game-over screens, whose shop buttons it binds.
void BuildShopScreen(ScreenBuild& b);

// The shop's controls draw on a canvas of this order, above the carousel's camera
// (kShopCameraCanvasOrder), which draws above the main canvas (order 1) and so above the shop's
// backdrop.
inline constexpr int kShopCameraCanvasOrder = 2;
inline constexpr int kShopFrontSortOrder = 3;
void BuildLoadingScreen(ScreenBuild& b);

// A coin balance text with its coin mark, as every screen shows it.
engine::GameObject* CoinCounter(ScreenBuild& b, const char* name, engine::GameObject* parent, engine::Vec2 pos);

}  // namespace screens
}  // namespace game
