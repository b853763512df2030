// Day serial numbers: days counted from 30 December 1899 (1 January 1900 is
// day 2; 1900 is a common year, so from 1 March 1900 on the numbers equal
// the serial dates of spreadsheet programs).
//
// FINDDATE and FINDSEQ convert between a serial and a calendar date; a daily
// data set carries its start date in its output series' name ("__mmddyy...").
#pragma once

#include <string_view>

namespace tamberly {

struct DaySerialArea {
    int IDAY0 = -1;  // serial of the day before the first observation of a dated daily data set; -1 otherwise
};

extern DaySerialArea DSN;

// The calendar date (month 1-12, day 1-31, four-digit year) of a serial.
void FINDDATE(int serial, int& month, int& day, int& year);

// The serial of a calendar date. A day beyond its month's length carries into
// the following months (30 February 2001 is 2 March 2001).
void FINDSEQ(int& serial, int month, int day, int year);

// Weekday of a serial: 1 Monday ... 6 Saturday, and Sunday 0, or 7 when
// `sundaySeven` (for the routines that number the days 1 to 7).
int weekdayOf(int serial, bool sundaySeven = false);

// The start date in a name: characters 3-4 the month, 5-6 the day and 7-8
// the last two digits of the year, in a name that begins "__" whose third
// character is not "_". False when the name carries no date.
struct NameDate {
    int month = 0;
    int day = 0;
    int year2 = 0;  // the two digits of the year as written
};
bool nameDate(std::string_view name, NameDate& date);

// Four-digit year of a name's two-digit year: below 91 is 20yy, else 19yy.
int nameYear(int year2);

// IDAY0 of a data set: the serial of the day before the start date in the
// output series' name for daily data (periodicity 7), -1 for any other.
int dayBeforeStart(std::string_view outputName, int nper);

}  // namespace tamberly
