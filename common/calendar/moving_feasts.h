// Dates that move from year to year: Easter and the feasts tied to it, and
// the n-th or last weekday of a month.
#pragma once

#include "engine/core/civil_date.h"

namespace vxcal {

// Gregorian Easter Sunday of a year (valid from 1583 on).
CivilDate easterSunday(int year);
CivilDate goodFriday(int year);  // Easter Sunday - 2 days
CivilDate mardiGras(int year);   // Easter Sunday - 47 days

// The n-th (1-5) given weekday of a month; with n = 5 in a month holding
// only four such days, the result lies in the following month.
CivilDate nthWeekdayOfMonth(int year, int month, Weekday weekday, int n);
CivilDate lastWeekdayOfMonth(int year, int month, Weekday weekday);
CivilDate firstMonday(int year, int month);

}  // namespace vxcal
