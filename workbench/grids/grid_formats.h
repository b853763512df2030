// Cell formats the problem-set grids share: numeric value cells, column
// colours and the lock of a generated series' column.
#pragma once

class SpreadGrid;

// Every value cell (columns and rows from 1) becomes a right-aligned
// numeric cell with `decimals` decimal places accepting values up to `maximum`.
void formatValueCells(SpreadGrid& grid, int decimals, double maximum);

// The value cells of column `col` become numeric cells on `colorValue`.
void colourValueColumn(SpreadGrid& grid, int col, int colorValue);

// Locks the value cells of column `col` against editing; locked cells show
// light grey with black text. The header is not locked.
void lockColumn(SpreadGrid& grid, int col);
