/*
 * Counts play time in memory once a second, loading the total at start and storing it on quit.
 * Check compares that total, the mission counts and the kaiju value with the step held in
 * Rate_Count. When a step's conditions hold, Prompt schedules Call, which opens the rating panel.
 * HasRated ends both the asking and the counting.
 */
#include "game/progression/Rate.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "game/ui/UIManager.h"

namespace game {

bool Rate::hasRated() const { return prefs().GetInt("HasRated", 0) == 1; }
int Rate::MissionCount() const {
    // Added in 64 bits, since two large int counters could overflow an int; the clamp brings the
    // sum back into range.
    const std::int64_t sum = static_cast<std::int64_t>(prefs().GetInt("MissionNumber", 0)) + prefs().GetInt("MissionNumber_2", 0);
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}
int Rate::Kaiju() const { return prefs().GetInt("kaiju", 0); }

int Rate::DayOfYear() const { return scene().clock.Now(time().realtimeSinceStartup).DayOfYear(); }

void Rate::OnCreate() {
    for (const char* key : {"Day_T", "Month_T"})
        if (!prefs().HasKey(key)) prefs().SetInt(key, 0);
}

void Rate::OnStart() {
    CountNumber = prefs().GetInt("Time_Count", 0);
    StartRoutine(CountPlayTime());
}

// Game time: play time stands still while the game is paused.
engine::Routine Rate::CountPlayTime() {
    while (prefs().GetInt("HasRated", 0) == 0) {
        co_await engine::WaitSeconds{1};
        ++CountNumber;
    }
}

void Rate::OnQuit() { prefs().SetInt("Time_Count", CountNumber); }

void Rate::Prompt(int rateCount) {
    Invoke(&Rate::Call, promptDelay);
    prefs().SetInt("Rate_Count", rateCount + 1);
}

void Rate::Check() {
    const bool rated = hasRated();
    const int t = CountNumber, m = MissionCount(), r = prefs().GetInt("Rate_Count", 0), k = Kaiju();
    // With 130 s played, 3 missions and kaiju 1, step 0 prompts and stores Rate_Count 1; step 1
    // then waits for 900 s.
    if (!rated && t >= firstPromptSeconds && m >= minMissionCount && r == 0 && k >= 1) {
        Prompt(r);
    } else if (!rated && t >= laterPromptSeconds && m >= minMissionCount && r == 1 && k >= 1) {
        Prompt(r);
        // Starts the wait for the third prompt: a mark of 100 lets it through from day 105.
        prefs().SetInt("Day_T", DayOfYear());
    } else if (!rated && t >= laterPromptSeconds && m >= minMissionCount && r == 2 &&
               DayOfYear() - daysBeforeThirdPrompt >= prefs().GetInt("Day_T", 0) && k >= 2) {
        Prompt(r);
        // The day of the month: nothing reads the mark after the third prompt.
        prefs().SetInt("Day_T", scene().clock.Now(time().realtimeSinceStartup).day);
    } else if (r == maxPrompts) {
        // First reached at the check after the third prompt; it also ends the CountPlayTime loop.
        prefs().SetInt("HasRated", 1);
    }
}

void Rate::Call() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowRatePnl();
}

}  // namespace game
