// Delimited text often ends each line with a run of separators; the batch
// import cuts the columns from the point where the first line has held
// `limit` empty cells, so they are not offered as series or values.
#pragma once

#include "platform/data/workbook.h"

namespace bulkimport {

// Cuts the sheet's columns before the one at which the first row's empty
// cells (counted over the whole row, filled cells between them or not)
// reach `limit`; a first row with fewer empty cells keeps every column.
void cutBlankColumns(data::Sheet& sheet, int limit);

}  // namespace bulkimport
