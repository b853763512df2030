// Delimited text has no header page in the batch import: a first line that
// holds a text where a number belongs is the series' names, not a value.
#pragma once

#include "platform/data/workbook.h"

namespace bulkimport {

// True when one of the first `series` cells of the names line (the first
// column for series along the rows, else the first row) is filled and is no
// number.
bool namesLineFound(const data::Sheet& sheet, bool seriesInRows, int series);

}  // namespace bulkimport
