#pragma once
#include <array>

#include "engine/core/SingletonBehaviour.h"
#include "engine/core/StaticRegistry.h"

namespace game {

// The state of the running game and of the current run. The five statics are the game's state
// machine: each is written directly by the operation that causes the change.
class DataController : public engine::SingletonBehaviour<DataController> {
public:
    // The numbers double as indexes into the name table of ToString, so they must run on from 0
    // without gaps.
    enum class GameState : int { Start = 0, Playing = 1, Pause = 2, RevivingCd = 3, WatchingVideo = 4, GameOver = 5 };
    enum class GameMode : int { CarVsCops = 0, LoopDrive = 1 };
    enum class TopPanel : int {
        DailyBonus = 0, MainMenu = 1, ShopPnl = 2, SettingPnl = 3, QuitPnl = 4, SubModeStart = 5, InGame = 6,
        GameOver = 7, Revive = 8
    };
    enum class OperateMode : int { OneHand = 0, TwoHand = 1 };

    // While this is true, UIMessager drops back requests before they become an EscClickEvent.
    static inline engine::Static<bool> isGameOverButPnlNotShowing{false};
    static inline engine::Static<OperateMode> operateMode{OperateMode::OneHand};
    static inline engine::Static<GameState> gameState{GameState::Start};
    static inline engine::Static<GameMode> gameMode{GameMode::CarVsCops};
    static inline engine::Static<TopPanel> topPanel{TopPanel::DailyBonus};

    static constexpr float gameOverSecondsAfterDying = 0.5f;
    static constexpr float totalReviveCdTime = 5.0f;
    // Copied into restReviveTimes at each reset.
    static constexpr int maxReviveTimes = 1;

    // A run that is being played: on the run's screen, not paused, not dying or over. (A fresh
    // run reads Start until something marks it Playing.)
    static bool IsRunInPlay() {
        return topPanel == TopPanel::InGame && (gameState == GameState::Start || gameState == GameState::Playing) &&
               !isGameOverButPnlNotShowing;
    }

    // Only the first nine elements get a price; the other 23 are 0.
    std::array<int, 32> skinPriceArray{100, 200, 300, 400, 500, 600, 700, 800, 900};
    int restReviveTimes = 0;
    bool isLoopModeCollidingWall = false;

    int GamePnlScore() const { return gamePnlScore; }
    void SetGamePnlScore(int value);
    float GetInGameTime() const { return inGameTime; }
    void ResetGameData();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void ResetGameDataFromEvent() { ResetGameData(); }
    int gamePnlScore = 0;
    float inGameTime = 0;
};

const char* ToString(DataController::GameState v);
const char* ToString(DataController::GameMode v);
const char* ToString(DataController::TopPanel v);
const char* ToString(DataController::OperateMode v);

}  // namespace game
