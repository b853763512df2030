// Calendar days of daily problem sets as the workbench counts them: day
// numbers with day 0 on Saturday, 30 December 1899, written in the
// program's short date form MM/DD/YYYY (month first, always ten
// characters, so that the routines that read a date back from a row label
// find it in the label's last ten characters).
#pragma once

#include <QDate>
#include <QString>
#include <optional>

int dayNumber(const QDate& date);
QDate dateOfDay(int day);
bool isSaturday(int day);

// The day of observation `n` (1 the first) of working-day data whose first
// observation falls on `firstDay`: each later observation falls a day after
// the one before, and one that would fall on a Saturday moves on to the
// Monday. A first day on a weekend stays as it is.
int workingDay(int firstDay, int n);

// "MM/DD/YYYY" of the day.
QString shortDateText(int day);

// The day of a date written month/day/year ("3/15/2009", "03/15/2009");
// nothing for any other text.
std::optional<int> dayOfDateText(const QString& text);

// The date that an output series' name carries in its prefix "__MMDDYY"
// (years 83 to 99 are 1983 to 1999, the others 20YY), as month/day/year
// text; nothing when the name holds no prefix with a valid date.
std::optional<QString> datePrefixText(const QString& name);
