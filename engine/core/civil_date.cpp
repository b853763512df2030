// Gregorian day counting by whole 400-year cycles, so no table limits the
// years (the civil-calendar algorithm of H. Hinnant).
#include "engine/core/civil_date.h"

namespace vxcal {

namespace {

// Converts calendar dates to a signed day count from 1 January 1970 and back; day addition,
// weekdays and serial numbers are all built on that pair. Division here rounds down rather than
// toward zero, so dates before the epoch or year 0 still fall in the right cycle. The conversions
// don't validate their input, so callers check doubtful dates with isValidDate first.
long floorDiv(long a, long b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

const long kSerialZero = daysSinceEpoch({1899, 12, 30});

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return kLength[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

bool isValidDate(const CivilDate& date) {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= daysInMonth(date.year, date.month);
}

long daysSinceEpoch(const CivilDate& date) {
    const long y = date.year - (date.month <= 2 ? 1 : 0);
    const long era = floorDiv(y, 400);
    const long yoe = y - era * 400;
    // Years run from March, putting the leap day last: 1 March gives 0, 1 January 306.
    const long doy = (153L * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate dateFromEpochDays(long days) {
    const long z = days + 719468;
    const long era = floorDiv(z, 146097);
    const long doe = z - era * 146097;
    // The corrections remove leap days before dividing, so the cycle's last day, 146096, gives
    // year 399, not 400.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    CivilDate d;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

CivilDate addDays(const CivilDate& date, long days) { return dateFromEpochDays(daysSinceEpoch(date) + days); }

Weekday weekdayOf(const CivilDate& date) {
    // 1 January 1970 was a Thursday.
    const long w = floorDiv(daysSinceEpoch(date) + 3, 7);
    // Monday is 1 and Sunday 7; day 0 gives 3 + 1 = 4, Thursday.
    return static_cast<Weekday>(daysSinceEpoch(date) + 3 - w * 7 + 1);
}

// Serial 0 is 30 December 1899, so 1 January 1970 is 25569; earlier dates are negative.
int daySerial(const CivilDate& date) { return static_cast<int>(daysSinceEpoch(date) - kSerialZero); }

CivilDate dateOfSerial(int serial) { return dateFromEpochDays(kSerialZero + serial); }

}  // namespace vxcal
