// Rows of the problem-set grids moved as a whole, texts and cell settings
// together: removing and inserting rows at the top, copying rows between
// grids, and a copy of a whole grid that puts it back as it was.
#pragma once

#include <QString>
#include <vector>

#include "platform/grid/cell_format.h"

class SpreadGrid;

// Removes rows 1 to `count`; the rows below move up and the row count drops.
void removeTopRows(SpreadGrid& grid, int count);
// Inserts `count` blank rows before row 1; the old rows move down.
void insertTopRows(SpreadGrid& grid, int count);
// Copies rows `from` to `from + count - 1` of `source`, columns 0 to `lastCol`,
// into rows `to` onward of `target` (texts and settings).
void copyRows(const SpreadGrid& source, int from, int count, SpreadGrid& target, int to, int lastCol);

// The column whose trimmed header is "DATE"; 0 when there is none.
int dateColumnOf(const SpreadGrid& grid);

// Everything a grid shows: counts, texts, cell settings, hidden columns and widths.
class GridCopy {
public:
    explicit GridCopy(const SpreadGrid& grid);
    void restore(SpreadGrid& grid) const;

private:
    int cols_, rows_;
    std::vector<QString> texts_;
    std::vector<CellFormat> formats_;
    std::vector<bool> hidden_;
    std::vector<double> widths_;
};
