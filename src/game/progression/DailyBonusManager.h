#pragma once
#include <string>

#include "engine/core/SingletonBehaviour.h"
#include "engine/core/Time.h"

namespace game {

// Decides once per start, from the stored date of the last start, whether the daily bonus is
// due: the first start of a calendar day opens the bonus panel with the streak day (1..5), a
// further start that day goes straight to the main menu.
class DailyBonusManager : public engine::SingletonBehaviour<DailyBonusManager> {
public:
    static constexpr const char* lastLogIn = "LastLogIn";
    static constexpr const char* consecutiveLogInNum = "ConsecutiveLogInNum";
    static constexpr int kStreakDays = 5;
    // Coins of streak days 1 to 5: what a collection pays and what the bonus panel shows.
    static constexpr int kDayCoins[kStreakDays] = {40, 60, 100, 150, 200};

    void OnStart() override;

    // -1: never started, or the last start is neither yesterday nor today; 0: today; 1: yesterday.
    int CheckLastLogIn() const;
    int GetConsecutiveLogInNum() const;
    void ConsecutiveDaysAddOne();
    int GetCoinsNumAccordingConsecutiveDays() const;
    // 0 for a day outside the streak.
    static int CoinsOfDay(int day);

    // The stored form of a date: eight digits, year, month, day.
    static std::string DateKey(const engine::DateTime& date);

private:
    engine::DateTime Now() const;
};

}  // namespace game
