// Locks the columns of a grid that the program computes (holiday,
// user-defined and intervention series, and the date column) again after
// the grid's rows changed, so that their new cells cannot be typed into.
#pragma once

#include <QString>

class SpreadGrid;

// True for a header that marks a computed column.
bool isGeneratedColumnHeader(const QString& header);

// Formats a date column and locks every computed column of `grid`, rows 1
// to the last; other columns are left as they are.
void lockGeneratedSeries(SpreadGrid& grid);
