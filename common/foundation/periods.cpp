/*
 * Steps observation dates forward and counts the periods between two of them, checking each
 * intermediate result against 16 bits.
 */
#include "common/foundation/periods.h"

#include "platform/forms/int16.h"
#include "platform/forms/runtime_error.h"

using forms::toInt16;

void EndPeriod(int16_t beginYear, int16_t beginPeriod, int16_t seasonality, int16_t count, int16_t& endYear,
               int16_t& endPeriod) {
    // Yearly dates hold period 0, so they are computed without stepping: 2020 with a count of 5
    // gives 2024.
    if (seasonality == 1) {
        endYear = toInt16(toInt16(beginYear + count) - 1);
        endPeriod = 0;
        return;
    }
    // NextPeriod takes a remainder by the seasonality, so zero must be stopped before the first
    // step; a count below 2 takes no step.
    if (seasonality == 0 && count >= 2) throw forms::RuntimeError(forms::ERR_DIVISION_BY_ZERO);
    int16_t year = beginYear;
    int16_t period = beginPeriod;
    // From 2023 period 11 with seasonality 12, a count of 4 passes 2023/12 and 2024/1 and ends at
    // 2024/2.
    for (int i = 2; i <= count; ++i) NextPeriod(seasonality, year, period);
    endYear = year;
    endPeriod = period;
}

void NextPeriod(int16_t seasonality, int16_t& year, int16_t& period) {
    if (period % seasonality == 0) {
        period = 0;
        year = toInt16(year + 1);
    }
    period = toInt16(period + 1);
}

double NumberOfPeriods(int16_t beginYear, int16_t beginPeriod, int16_t endYear, int16_t endPeriod,
                       int16_t seasonality) {
    // 2023/11 to 2024/2 with seasonality 12 gives 12 - 9 + 1 = 4.
    const int16_t years = toInt16(endYear - beginYear);
    const int16_t yearPeriods = toInt16(years * seasonality);
    const int16_t periods = toInt16(endPeriod - beginPeriod);
    return toInt16(toInt16(yearPeriods + periods) + 1);
}
