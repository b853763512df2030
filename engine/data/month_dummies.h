// GENMON: the month dummies of daily data, MONTH_EFF01 to
// MONTH_EFF12 by calendar month, eleven of them: the month before the start
// month is the base.
#pragma once

#include <vector>

namespace tamberly {

// The dummy of a calendar month over rows 1..nrows, row t on day serial
// firstSerial + t - 1: 1 on the days of that month.
std::vector<double> monthDummy(int calendarMonth, int firstSerial, int nrows);

// Adds the month dummies of daily data. IRETC: the commit's codes.
void GENMON();

// The dummy of month position m (1 the start month of the data, as GENMON
// counts them; 12 the base, all 0) over rows 1..NOB + NF, from the output's
// start date. Changes no series of the table.
std::vector<double> GENMON1(int m);

// Input k, named FIXED_MONmm, gets the dummy of month position mm over the
// history and the forecast periods.
void rebuildMonthDummy(int k);

}  // namespace tamberly
