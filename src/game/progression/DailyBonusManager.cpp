/*
 * Compares the stored date of the last start with the current day, moves the streak on or restarts
 * it, and opens either the bonus panel or the main menu. No coins are paid here: the amount is
 * looked up from the stored streak day when the panel asks for it, so the streak has to be stored
 * before the panel opens.
 */
#include "game/progression/DailyBonusManager.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

bool ParseNumber(std::string_view digits, int& out) {
    if (digits.empty()) return false;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    // from_chars stops at the first character it cannot use, so without the end check "12a" would
    // pass as 12.
    return ec == std::errc() && ptr == digits.data() + digits.size();
}

// "yyyyMMdd" (the day may have more digits); false for anything that is not such a date, which
// then counts as no last start at all.
bool ParseDateKey(std::string_view key, engine::DateTime& out) {
    // Four digits of year, two of month and at least one of day.
    if (key.size() < 7) return false;
    engine::DateTime d;
    if (!ParseNumber(key.substr(0, 4), d.year) || !ParseNumber(key.substr(4, 2), d.month) ||
        !ParseNumber(key.substr(6), d.day))
        return false;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return false;
    out = d;
    return true;
}

}  // namespace

engine::DateTime DailyBonusManager::Now() const { return scene().clock.Now(time().realtimeSinceStartup); }

std::string DailyBonusManager::DateKey(const engine::DateTime& date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", date.year, date.month, date.day);
    return buffer;
}

int DailyBonusManager::CheckLastLogIn() const {
    engine::DateTime last;
    if (!ParseDateKey(prefs().GetString(lastLogIn), last)) return -1;
    // Whole days from that midnight, truncated toward zero: a stored tomorrow reads as today.
    const std::int64_t days = (Now().ToEpochSeconds() - last.ToEpochSeconds()) / kSecondsPerDay;
    // With a last start on the 5th, 09:00 on the 6th is 33 hours past the stored midnight, which
    // truncates to 1; 09:00 on the 7th gives 2 and breaks the streak.
    if (days == 1) return 1;
    if (days == 0) return 0;
    return -1;
}

int DailyBonusManager::GetConsecutiveLogInNum() const { return prefs().GetInt(consecutiveLogInNum); }

void DailyBonusManager::ConsecutiveDaysAddOne() {
    int n = GetConsecutiveLogInNum() + 1;
    // Day 5 is followed by day 1 again.
    if (n > kStreakDays) n = 1;
    prefs().SetInt(consecutiveLogInNum, n);
}

int DailyBonusManager::CoinsOfDay(int day) {
    return day >= 1 && day <= kStreakDays ? kDayCoins[day - 1] : 0;
}

int DailyBonusManager::GetCoinsNumAccordingConsecutiveDays() const { return CoinsOfDay(GetConsecutiveLogInNum()); }

void DailyBonusManager::OnStart() {
    UIManager* ui = UIManager::Instance();
    switch (CheckLastLogIn()) {
        case 1:
            ConsecutiveDaysAddOne();
            if (ui) ui->ShowDailyBonus(GetConsecutiveLogInNum());
            break;
        case 0:
            if (ui) ui->ShowMainMenuPnl();
            break;
        default:
            prefs().SetInt(consecutiveLogInNum, 1);
            if (ui) ui->ShowDailyBonus(1);
            break;
    }
    // Stored only after the check above; written earlier, it would make CheckLastLogIn find today
    // and the bonus would never open.
    prefs().SetString(lastLogIn, DateKey(Now()));
}

}  // namespace game
