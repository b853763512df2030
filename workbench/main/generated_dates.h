// The dates (or months) of a problem set's observations as the date column
// of the data grids shows them.
#pragma once

#include <QStringList>

// Texts of observations `first` to `first + count - 1` (1 the first
// observation) of a set of `seasonality` from day `firstDay` (day numbers
// of observation_dates.h) or from (`beginYear`, `beginPeriod`): days
// month/day/year, working days skipping weekends, weeks by their first
// day; months as period/year, or year/period with `yearFirst`.
struct DateColumnCalendar {
    int seasonality = 0;
    int firstDay = 0;
    int beginYear = 0, beginPeriod = 0;
    bool yearFirst = false;
};
QStringList observationDates(const DateColumnCalendar& calendar, int first, int count);
