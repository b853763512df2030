// A first line of names read as data gives every series a 0 for its first
// observation and numbered names: a line that is mostly not numbers is the
// series' names, not values.
#pragma once

#include "platform/data/workbook.h"

namespace bulkimport {

// True when more than half of the filled cells among the first `cells` of
// the names line (the first column for series along the rows, else the
// first row) are no number.
bool namesLineFound(const data::Sheet& sheet, bool seriesInRows, int cells);

}  // namespace bulkimport
