// Cell formats the problem-set grids share: numeric value cells, column
// colours and the lock of a generated series' column.
#pragma once

#include <QString>

#include "platform/grid/SpreadGrid.h"

// Every value cell (columns and rows from 1) becomes a right-aligned
// numeric cell with `decimals` decimal places accepting values up to `maximum`.
void formatValueCells(SpreadGrid& grid, int decimals, double maximum);

// The value cells of column `col` become numeric cells on `colorValue`.
void colourValueColumn(SpreadGrid& grid, int col, int colorValue);

// Locks the value cells of column `col` against editing; locked cells show
// light grey with black text. The header is not locked.
void lockColumn(SpreadGrid& grid, int col);

// Makes the cell settings that `change` writes apply to a block of cells.
template <typename Change>
void inBlock(SpreadGrid& grid, int col, int row, int col2, int row2, Change change) {
    grid.setBlock(col, row, col2, row2);
    grid.setBlockMode(true);
    change();
    grid.setBlockMode(false);
}

// The block becomes right-aligned numeric cells with `decimals` decimal
// places accepting values up to `maximum`.
void formatNumberBlock(SpreadGrid& grid, int col, int row, int col2, int row2, int decimals, double maximum);

// The blanks before the number of row `i` of a dated result label: 4 below
// 10, 3 below 100, 2 below 1000, 1 below 10000, none above.
QString labelPad(int i);

// Every column from 1 on gets the width of its widest text plus 4 characters.
void fitResultColumns(SpreadGrid& grid);
