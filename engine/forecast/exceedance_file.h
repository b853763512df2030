// EXCEED: one line of the exceedance file EXCEED.CSV per call, a forecast
// set against a critical value. The forecast table printer of the details
// report calls it.
//
// EXCEED.CSV, lines of 100 characters. When the file is created, two title
// lines: " XX% FORECAST VERSUS CRITICAL VALUE" in columns 19-53 (XX the
// confidence level, I2) and the column titles. Then per call: the series
// name (at most 14 characters) in 1-14, "," in 15, the period (I4) in
// 16-19, "," in 21, the date text in 22-29, "," in 30, the forecast and,
// after "," in 55, the critical value as the last 24 columns of their F25.10
// form (31-54, 56-79), and "+" in column 100.
#pragma once

#include <string_view>

namespace tamberly {

constexpr int LU_EXCEED = 96;

// Appends the line; nothing when the first series' name begins "INTERVAL".
void EXCEED(std::string_view name, double fcst, double crit, int iper, std::string_view date, int iconf);

}  // namespace tamberly
