// Calendar days of daily problem sets as the workbench writes them: the
// day numbers of observation_days.h in the program's short date form
// MM/DD/YYYY (month first, always ten characters, so that the routines that
// read a date back from a row label find it in the label's last ten
// characters).
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "common/problemset/observation_days.h"

// The day counting the batch program shares, by the names the workbench uses.
using problemset::dateOfDay;
using problemset::dayNumber;
using problemset::isSaturday;
using problemset::workingDay;

// "MM/DD/YYYY" of the day.
QString shortDateText(int day);

// The day of a date written month/day/year ("3/15/2009", "03/15/2009");
// nothing for any other text.
std::optional<int> dayOfDateText(const QString& text);

// The date that an output series' name carries in its prefix "__MMDDYY"
// (years 83 to 99 are 1983 to 1999, the others 20YY), as month/day/year
// text; nothing when the name holds no prefix with a valid date.
std::optional<QString> datePrefixText(const QString& name);
