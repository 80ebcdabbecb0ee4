/*
 * Converts between calendar dates and seconds since 1970 by way of a day count. ToEpochSeconds and
 * DayOfYear build on DaysFromCivil, and FromEpochSeconds uses its inverse, CivilFromDays. No time
 * zone enters this arithmetic; LocalNow alone asks the system for local time.
 */
#include "engine/core/Time.h"

#include <cstdio>
#include <ctime>

namespace engine {

namespace {
// Days from 1970-01-01 for a proleptic Gregorian date (Howard Hinnant's civil algorithms).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years start in March here, so a leap day falls at the year's end: 1970-01-01 becomes day 306
    // (counted from 0) of year 1969, and the result is 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    // Shifting a negative z by 146096 makes the division round down, which keeps doe in 0..146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}
}  // namespace

int DateTime::DayOfYear() const {
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

DateTime DateTime::FromEpochSeconds(std::int64_t s) {
    // Rounds down so that rest stays in 0..86399: s = -1 gives day -1 and 23:59:59.
    std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    std::int64_t rest = s - days * 86400;
    DateTime dt;
    CivilFromDays(days, dt.year, dt.month, dt.day);
    dt.hour = static_cast<int>(rest / 3600);
    dt.minute = static_cast<int>(rest / 60 % 60);
    dt.second = static_cast<int>(rest % 60);
    return dt;
}

std::int64_t DateTime::ToEpochSeconds() const {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

bool DateTime::Parse(const char* text, DateTime& out) {
    DateTime dt;
    char tail = 0;
    int n = std::sscanf(text, "%4d-%2d-%2dT%2d:%2d:%2d%c", &dt.year, &dt.month, &dt.day, &dt.hour, &dt.minute,
                        &dt.second, &tail);
    // The final %c must not match: an extra character makes the count 7, and a text cut short
    // gives fewer than 6.
    if (n != 6) return false;
    // The month is checked before DaysInMonth uses it as an index; on failure out stays untouched.
    if (dt.year < 1 || dt.month < 1 || dt.month > 12 || dt.day < 1 || dt.day > DaysInMonth(dt.year, dt.month) ||
        dt.hour > 23 || dt.minute > 59 || dt.second > 59 || dt.hour < 0 || dt.minute < 0 || dt.second < 0)
        return false;
    out = dt;
    return true;
}

DateTime DateTime::LocalNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace engine
