// What a person has selected in a data grid.
#pragma once

#include <set>

class SpreadGrid;

// Columns (from 1) that hold at least one selected cell.
std::set<int> selectedColumns(const SpreadGrid& grid);

// The smallest block that holds every selected cell; false when nothing is
// selected.
bool selectionBlock(const SpreadGrid& grid, int& c1, int& r1, int& c2, int& r2);

// The cell a paste starts at: the top left of the selection, else the
// control's current cell; false when neither exists.
bool pasteAnchor(const SpreadGrid& grid, int& col, int& row);
