// Easter by the Gregorian computus in Oudin's form, with divisions that
// truncate toward zero as the published steps have them.
#include "common/calendar/moving_feasts.h"

namespace vxcal {

CivilDate easterSunday(int year) {
    const int c = year / 100;
    const int g = year % 19;
    const int k = (c - 17) / 25;
    const int h = (c - c / 4 - (c - k) / 3 + 19 * g + 15) % 30;
    const int i = h - (h / 28) * (1 - (h / 28) * (29 / (h + 1)) * ((21 - g) / 11));
    const int j = (year + year / 4 + i + 2 - c + c / 4) % 7;
    const int l = i - j;
    // l counts days from 28 March, so l of 4 or more turns the month to 4 and takes 31 off the
    // day. For 2024, h = 4, i = 4, j = 1 and l = 3, giving 31 March.
    const int month = 3 + (l + 40) / 44;
    return {year, month, l + 28 - 31 * (month / 4)};
}

CivilDate goodFriday(int year) { return addDays(easterSunday(year), -2); }

CivilDate mardiGras(int year) { return addDays(easterSunday(year), -47); }

CivilDate nthWeekdayOfMonth(int year, int month, Weekday weekday, int n) {
    const CivilDate first{year, month, 1};
    // The + 7 keeps the remainder from going negative. November 2024 opens on a Friday, so its
    // first Thursday is 6 days ahead and its fourth 27.
    const int ahead = (weekday - weekdayOf(first) + 7) % 7;
    return addDays(first, ahead + 7L * (n - 1));
}

CivilDate lastWeekdayOfMonth(int year, int month, Weekday weekday) {
    const CivilDate last{year, month, daysInMonth(year, month)};
    // Counted backwards from the month's end: 31 May 2024 is a Friday, so the last Monday is 4
    // days back.
    const int back = (weekdayOf(last) - weekday + 7) % 7;
    return addDays(last, -back);
}

CivilDate firstMonday(int year, int month) { return nthWeekdayOfMonth(year, month, Monday, 1); }

}  // namespace vxcal
