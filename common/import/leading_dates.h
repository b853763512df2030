// A table whose series run down its columns after a column of dates, as R's
// write.csv writes a data frame (a column of row numbers may come first):
// the calendar the dates give, and how many leading columns are not series.
#pragma once

#include <QDate>
#include <cstdint>
#include <optional>

#include "platform/data/workbook.h"

namespace bulkimport {

struct LeadingDates {
    int columns = 0;  // leading columns that are row numbers and dates
    int16_t seasonality = 0, year = 0, period = 0;
    QDate first;      // the date of the first observation
};

// The calendar of monthly, quarterly, yearly, weekly, daily or working-day
// dates ("1969-01-01", "1969/01/31"); nothing for a table without such a
// column, or with dates of another spacing.
std::optional<LeadingDates> leadingDates(const data::Sheet& sheet);

// The sheet without its first `columns` columns.
void dropLeadingColumns(data::Sheet& sheet, int columns);

}  // namespace bulkimport
