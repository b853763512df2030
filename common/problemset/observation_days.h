// Calendar days of daily problem sets as both programs count them: day
// numbers with day 0 on Saturday, 30 December 1899, and the days that
// daily, working-day and weekly observations fall on.
#pragma once

#include <QDate>

namespace problemset {

int dayNumber(const QDate& date);
QDate dateOfDay(int day);
bool isSaturday(int day);

// The day of observation `n` (1 the first) of working-day data whose first
// observation falls on `firstDay`: each later observation falls a day after
// the one before, and one that would fall on a Saturday moves on to the
// Monday. A first day on a weekend stays as it is.
int workingDay(int firstDay, int n);

// The date of observation `n` of a set of `seasonality` 7 (every day), 5
// (working days) or 52 (a week apart) whose first observation falls on
// `firstDay`; no date for any other seasonality.
QDate observationDate(int seasonality, int firstDay, int n);

}  // namespace problemset
