/*
 * Splits a running day count into year, month and day, relying on years of equal length.
 */
#include "data/calendar.h"

#include "state/values.h"

namespace kestrava {

CalendarDate dateOfDay(long long dayCount) {
    long long year = Int(static_cast<double>(dayCount - 1) / kDaysInYear + 1);
    long long d = dayCount - (year - 1) * kDaysInYear;
    int month = 1;
    for (int m = 12; m >= 1; --m) {
        // Strictly greater: day 59 is not past March's 59, so it becomes 28 February.
        if (d > kDaysBeforeMonth[static_cast<size_t>(m - 1)]) {
            month = m;
            break;
        }
    }
    return {year, month, static_cast<int>(d - kDaysBeforeMonth[static_cast<size_t>(month - 1)])};
}

}  // namespace kestrava
