// FINDDATE, FINDSEQ: day serial numbers and calendar dates; the start date
// of a dated output series.
//
// The conversions are the shared calendar's Gregorian arithmetic, which gives
// the table-based numbering (years 1900-2040, leap years those divisible by 4
// except 1900) unchanged and carries on exactly beyond it.
#include "engine/data/day_serial.h"

#include "engine/core/civil_date.h"

#include "engine/control/trace.h"

namespace tamberly {

DaySerialArea DSN;

namespace {

int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

bool twoDigits(std::string_view s, int& value) {
    if (s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return false;
    value = (s[0] - '0') * 10 + (s[1] - '0');
    return true;
}

}  // namespace

// FINDDATE: calendar date of a day serial. A leaf routine: no trace entry.
void FINDDATE(int serial, int& month, int& day, int& year) {
    const vxcal::CivilDate d = vxcal::dateOfSerial(serial);
    month = d.month;
    day = d.day;
    year = d.year;
}

// FINDSEQ: day serial of a calendar date. The month is taken modulo 12 into
// the year (no month table is read outside 1-12); the day is not compared
// with the month's length, so it carries.
void FINDSEQ(int& serial, int month, int day, int year) {
    Routine r("FINDSE");
    const int yearShift = floorDiv(month - 1, 12);
    const int m = month - 1 - yearShift * 12 + 1;
    serial = vxcal::daySerial({year + yearShift, m, 1}) + day - 1;
}

int weekdayOf(int serial, bool sundaySeven) {
    const int w = vxcal::weekdayOf(vxcal::dateOfSerial(serial));
    return w == vxcal::Sunday && !sundaySeven ? 0 : w;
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
