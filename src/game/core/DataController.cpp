/*
 * Keeps the current run's clock, score and revive count, and stores a best score for each mode.
 * StartGameEvent resets the run values while the component is enabled; OnStart sets the same
 * values for the time before the first such event.
 */
#include "game/core/DataController.h"

#include "engine/core/Scene.h"
#include "game/core/UIMessager.h"

namespace game {

namespace {
// First-run values, in the order they are seeded; an existing key is never overwritten.
constexpr std::pair<const char*, int> kSeededKeys[] = {
    {"CoinsNum", 0}, {"SoundState", 1}, {"MusicState", 1}, {"SkinBtnLockState", 1}, {"SelectedSkinIndex", 0},
    {"BestScore", 0},
};
}  // namespace

void DataController::OnCreate() {
    SingletonBehaviour::OnCreate();
    for (const auto& [key, value] : kSeededKeys)
        if (!prefs().HasKey(key)) prefs().SetInt(key, value);
}

void DataController::OnEnable() { UIMessager::StartGameEvent.Subscribe(this, &DataController::ResetGameDataFromEvent); }
void DataController::OnDisable() { UIMessager::StartGameEvent.Unsubscribe(this, &DataController::ResetGameDataFromEvent); }

void DataController::OnStart() {
    inGameTime = 0;
    gamePnlScore = 0;
    restReviveTimes = maxReviveTimes;
}

void DataController::OnUpdate() {
    // The clock stands still under any other panel, and a paused frame adds nothing because its
    // game time is 0.
    if (topPanel == TopPanel::InGame) inGameTime += time().deltaTime;
}

void DataController::SetGamePnlScore(int value) {
    gamePnlScore = value;
    const char* key = gameMode == GameMode::CarVsCops ? "BestScore" : "LoopDriveBestScore";
    // The best score is stored as soon as it is beaten: with 120 stored, 130 replaces it, while
    // 120 or 90 leaves it. LoopDriveBestScore is not seeded, hence the default of 0.
    if (prefs().GetInt(key, 0) < value) prefs().SetInt(key, value);
}

void DataController::ResetGameData() {
    inGameTime = 0;
    gamePnlScore = 0;
    restReviveTimes = maxReviveTimes;
}

const char* ToString(DataController::GameState v) {
    // Indexed by the enum's number, so the names must keep GameState's order.
    static const char* names[] = {"Start", "Playing", "Pause", "RevivingCd", "WatchingVideo", "GameOver"};
    return names[static_cast<int>(v)];
}
const char* ToString(DataController::GameMode v) { return v == DataController::GameMode::CarVsCops ? "CarVsCops" : "LoopDrive"; }
const char* ToString(DataController::TopPanel v) {
    // Same rule: nine names for the TopPanel values 0 to 8.
    static const char* names[] = {"DailyBonus", "MainMenu", "ShopPnl", "SettingPnl", "QuitPnl",
                                  "SubModeStart", "InGame", "GameOver", "Revive"};
    return names[static_cast<int>(v)];
}
const char* ToString(DataController::OperateMode v) {
    return v == DataController::OperateMode::OneHand ? "OneHand" : "TwoHand";
}

}  // namespace game
