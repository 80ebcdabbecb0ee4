#pragma once
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

struct SceneContent;

// The screen layer: the canvas and every panel with its controls. BuildScreens makes all of it
// except what other areas hang into the containers listed here (they run after it and add their
// own controls and components there).
struct ScreenRefs {
    engine::GameObject* canvas = nullptr;

    // Panels, children of the canvas in drawing order, each with a display group; object names
    // as the QA scripts know them.
    engine::GameObject* mainMenuPnl = nullptr;      // "MainMenuPnl"
    engine::GameObject* subModeStartPnl = nullptr;  // "SubModeStartPnl"
    engine::GameObject* gamePnl = nullptr;          // "GamePnl"
    engine::GameObject* gameOverPnl = nullptr;      // "GameOverPnl"
    engine::GameObject* revivePnl = nullptr;        // "RevivePnl"
    engine::GameObject* pausePnl = nullptr;         // "PausePnl"
    engine::GameObject* carShopPnl = nullptr;       // "CarShopPnl"
    engine::GameObject* settingPnl = nullptr;       // "SettingPnl"
    engine::GameObject* quitPnl = nullptr;          // "QuitPnl"
    engine::GameObject* ratePnl = nullptr;          // "RatePnl"
    engine::GameObject* dailyBonusPnl = nullptr;    // "DailyBonus": the progression area adds its component and content
    engine::GameObject* loadingPnl = nullptr;       // "LoadingPnl", drawn over everything

    // Containers filled by other areas (full-size rectangles, empty when BuildScreens returns).
    engine::GameObject* steeringRoot = nullptr;        // in GamePnl, under the HUD: wheel and joystick
    engine::GameObject* playerHudRoot = nullptr;       // in GamePnl: fever gauge, near-enemy marker
    engine::GameObject* missionBoxRoot = nullptr;      // in SubModeStartPnl: the mission box
    engine::GameObject* missionPopUpRoot = nullptr;    // in GamePnl: the mission-completed pop-up
    engine::GameObject* settingsContentRoot = nullptr; // in SettingPnl: sound, music and tuning controls

    // Controls made here that other areas bind.
    std::vector<engine::GameObject*> coinCounters;       // coin-balance texts ("CoinsNumTxt" on the main menu)
    engine::GameObject* subModeCoinCounter = nullptr;    // the mode start panel's coin text (mission coins fly there)
    engine::GameObject* gameOverVideoCoinBtn = nullptr;  // "GameOverVideoCoinBtn"
    engine::GameObject* addT = nullptr;                  // carries BackButtonCtl, HideData and Rate
};

void BuildScreens(SceneContent& content);

}  // namespace game
