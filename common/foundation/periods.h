// Calendar arithmetic of observation periods: a date is a year and a period
// within it (1 to the seasonality; always 0 when the seasonality is 1).
// All of it is 16-bit arithmetic: a result out of range raises the overflow
// error.
#pragma once

#include <cstdint>

// The date of the count-th observation when the first is (beginYear, beginPeriod).
void EndPeriod(int16_t beginYear, int16_t beginPeriod, int16_t seasonality, int16_t count, int16_t& endYear,
               int16_t& endPeriod);

// The date one period after (year, period): EndPeriod's count one on, for a
// count of at least 1.
void NextPeriod(int16_t seasonality, int16_t& year, int16_t& period);

// The number of periods from the first date to the second, both included.
double NumberOfPeriods(int16_t beginYear, int16_t beginPeriod, int16_t endYear, int16_t endPeriod, int16_t seasonality);
