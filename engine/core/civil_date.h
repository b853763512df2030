// Calendar dates of the Gregorian calendar and the day counts between them.
//
// A day serial is the spreadsheet numbering the engine and the data files
// use: days since 30 December 1899, so 1 January 1900 is 2 and, since 1900
// is a common year here, every date from 1 March 1900 on has the serial of
// the spreadsheet programs. The arithmetic holds for any year.
#pragma once

namespace vxcal {

struct CivilDate {
    int year = 0;
    int month = 0;  // 1-12
    int day = 0;    // 1-31
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

enum Weekday { Monday = 1, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday };

bool isLeapYear(int year);
int daysInMonth(int year, int month);

// A real calendar date: month 1-12, day within the month.
bool isValidDate(const CivilDate& date);

// Days since 1 January 1970 and back.
long daysSinceEpoch(const CivilDate& date);
CivilDate dateFromEpochDays(long days);

CivilDate addDays(const CivilDate& date, long days);

// Weekday of a date, Monday 1 ... Sunday 7.
Weekday weekdayOf(const CivilDate& date);

// Spreadsheet day serial of a date and the date of a serial.
int daySerial(const CivilDate& date);
CivilDate dateOfSerial(int serial);

}  // namespace vxcal
