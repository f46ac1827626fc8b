// The game's calendar: 365-day years without a leap day.
#pragma once

#include <array>

namespace kestrava {

inline constexpr int kDaysInYear = 365;
// Days of the year before each month (January first).
inline constexpr std::array<int, 12> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

struct CalendarDate {
    long long year;
    int month;
    int day;
};

// The date of a day count (day 1 is 1 January of year 1).
CalendarDate dateOfDay(long long dayCount);

}  // namespace kestrava
