// FINDDATE, FINDSEQ: day serial numbers and calendar dates; the start date
// of a dated output series.
//
// The conversions use the Gregorian calendar by arithmetic, which gives the
// table-based numbering (years 1900-2040, leap years those divisible by 4
// except 1900) unchanged and carries on exactly beyond it.
#include "engine/data/day_serial.h"

#include "engine/control/trace.h"

namespace tamberly {

DaySerialArea DSN;

namespace {

int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Days from 1 March of year 0 to the date, counted so that a 400-year cycle
// has a fixed length (the civil-calendar algorithm of H. Hinnant).
long daysFromCivil(long y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

void civilFromDays(long z, int& y, int& m, int& d) {
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

const long kSerialBase = daysFromCivil(1899, 12, 30);

bool twoDigits(std::string_view s, int& value) {
    if (s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return false;
    value = (s[0] - '0') * 10 + (s[1] - '0');
    return true;
}

}  // namespace

// FINDDATE: calendar date of a day serial. A leaf routine: no trace entry.
void FINDDATE(int serial, int& month, int& day, int& year) {
    civilFromDays(kSerialBase + serial, year, month, day);
}

// FINDSEQ: day serial of a calendar date. The month is taken modulo 12 into
// the year (no month table is read outside 1-12); the day is not compared
// with the month's length, so it carries.
void FINDSEQ(int& serial, int month, int day, int year) {
    Routine r("FINDSE");
    const int yearShift = floorDiv(month - 1, 12);
    const int m = month - 1 - yearShift * 12 + 1;
    serial = static_cast<int>(daysFromCivil(year + yearShift, m, 1) - kSerialBase + day - 1);
}

int weekdayOf(int serial, bool sundaySeven) {
    int w = ((serial - 1) % 7 + 7) % 7;
    return w == 0 && sundaySeven ? 7 : w;
}

bool nameDate(std::string_view name, NameDate& date) {
    if (name.size() < 8 || name[0] != '_' || name[1] != '_' || name[2] == '_') return false;
    NameDate d;
    if (!twoDigits(name.substr(2, 2), d.month) || !twoDigits(name.substr(4, 2), d.day) ||
        !twoDigits(name.substr(6, 2), d.year2))
        return false;
    date = d;
    return true;
}

int nameYear(int year2) { return year2 < 91 ? 2000 + year2 : 1900 + year2; }

int dayBeforeStart(std::string_view outputName, int nper) {
    NameDate d;
    if (nper != 7 || !nameDate(outputName, d)) return -1;
    int serial = 0;
    FINDSEQ(serial, d.month, d.day, nameYear(d.year2));
    return serial - 1;
}

}  // namespace tamberly
