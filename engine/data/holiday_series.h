// GENHOL, HOLW: the holiday variables of daily and weekly data, one 0/1
// series per holiday of the country's calendar (type 3, so a lead may shift
// it), and for daily data the long-weekend series FRIDAY-BEFORE,
// MONDAY_AFTER and LONGWEEKEND (type 1).
#pragma once

#include <vector>

#include "engine/data/generated_series.h"
#include "engine/data/holiday_file.h"

namespace tamberly {

// The daily series over rows 1..nrows, row t on day serial firstSerial + t - 1;
// the three long-weekend series after the holidays when asked.
std::vector<GeneratedSeries> dailyHolidaySeries(const std::vector<HolidayDates>& holidays, int firstSerial,
                                                int nrows, bool longWeekends);

// The weekly series over rows 1..nrows: row t is the week of seven days
// that ends on day serial firstWeekEnd + 7 (t - 1).
std::vector<GeneratedSeries> weeklyHolidaySeries(const std::vector<HolidayDates>& holidays, int firstWeekEnd,
                                                 int nrows);

// Day serial of the Sunday that ends the week holding a date.
int weekEndingOn(int serial);

// Adds the daily holiday variables (periodicity 7). IRETC: the commit's codes.
void GENHOL();

// Adds the weekly holiday variables (periodicity 52, with USEWHOL.ZMT).
void HOLW();

}  // namespace tamberly
