// The columns that the Series > Add generators put into the data grids:
// where a new column goes (in front of the holiday block and the date
// column), how it is formatted, and the date column's texts.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "engine/core/civil_date.h"
#include "workbench/grids/grid_rows.h"  // dateColumnOf

class SpreadGrid;

// The 17 holiday names that stand at the end of a grid ("M_MARDIGRAS" is
// not among them) or "DATE".
bool isTrailingGeneratedHeader(const QString& header);

// The first column from `first` on whose header is one of those; 0 when none.
int trailingBlockStart(const SpreadGrid& grid, int first);

// Inserts a series column at `col` (appends it when `col` is 0) with the
// header `name` on grey, every value cell a number cell holding 0, and
// returns its index.
int insertSeriesColumn(SpreadGrid& grid, int col, const QString& name, int decimals, double maximum);

// Appends the date column with one text per row and locks it; `grey`
// gives its cells the grey back colour.
void appendDateColumn(SpreadGrid& grid, const QStringList& texts, bool grey);

// The calendar date a date cell's text stands for: month/day/year, or a
// month as period/year or year/period (its first day). None for any other text.
std::optional<vxcal::CivilDate> dateOfCellText(const QString& text);
