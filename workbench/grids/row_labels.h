// Row labels of the problem-set grids: the period number, its year and
// minor period, and for a daily or working-day set with a known first date
// the period's day.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// Header of the label column.
QString labelColumnHeader(bool dateKnown);

// The calendar of the loaded set that the labels follow.
struct LabelCalendar {
    int16_t beginYear = 0, beginPeriod = 0, seasonality = 0;
    std::optional<int> firstDay;  // day number of the first observation (daily and working-day sets)
};

// Label of period `period` (1 for the first observation): the number
// right-aligned in five characters, three blanks and the year; "/" and the
// minor period unless the seasonality is 1; for seasonality 7 or 5 with a
// first day, three blanks and the period's date (working days for 5). Raises the overflow error when
// the period's year leaves the 16-bit range.
QString periodLabel(const LabelCalendar& calendar, int16_t period);

// The weekend counter of working-day data over `rows` rows counted from
// `firstDay`, less 1: the counter grows by 2 at every row from the second
// on whose day (first day + row - 1 + counter) is a Saturday.
int16_t weekendSkip(int firstDay, int rows);
