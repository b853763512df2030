/*
 * Cell formats shared by the grids: number cells, colours, locks, label padding and column widths.
 * The column helpers go through beginValueBlock, which limits them to the value rows and makes
 * them do nothing on a grid without any. Once it returns true, its caller has to turn block mode
 * off again, or later settings would still be aimed at the block.
 */
#include "workbench/grids/grid_formats.h"

#include <cmath>

#include "platform/grid/color_value.h"

namespace {

// Block mode over columns c1..c2, rows 1 to the last row; false, and no
// block, when the grid has no value rows.
bool beginValueBlock(SpreadGrid& grid, int c1, int c2) {
    if (grid.MaxRows() < 1) return false;
    grid.setBlock(c1, 1, c2, grid.MaxRows());
    grid.setBlockMode(true);
    return true;
}

}  // namespace

void formatValueCells(SpreadGrid& grid, int decimals, double maximum) {
    if (grid.MaxCols() < 1 || !beginValueBlock(grid, 1, grid.MaxCols())) return;
    grid.setCellType(CELL_NUMBER);
    grid.setAlignment(ALIGN_RIGHT);
    grid.setDecimals(decimals);
    grid.setMaximum(maximum);
    grid.setBlockMode(false);
}

void colourValueColumn(SpreadGrid& grid, int col, int colorValue) {
    if (!beginValueBlock(grid, col, col)) return;
    grid.setCellType(CELL_NUMBER);
    grid.setBackColor(colorValue);
    grid.setBlockMode(false);
}

void lockColumn(SpreadGrid& grid, int col) {
    if (!beginValueBlock(grid, col, col)) return;
    grid.setLock(true);
    grid.setProtect(true);
    grid.setBlockMode(false);
    grid.setLockBackColor(kColorLightGrey);
    grid.setLockForeColor(kColorBlack);
}

// Takes its rows as given, with no test for an empty grid; insertSeriesColumn checks MaxRows
// before calling.
void formatNumberBlock(SpreadGrid& grid, int col, int row, int col2, int row2, int decimals, double maximum) {
    inBlock(grid, col, row, col2, row2, [&] {
        grid.setCellType(CELL_NUMBER);
        grid.setDecimals(decimals);
        grid.setMaximum(maximum);
        grid.setAlignment(ALIGN_RIGHT);
    });
}

QString labelPad(int i) {
    // Blanks and digits add up to five characters: 7 gets 4 blanks, 123 gets 2, and from 10000 on
    // there are none.
    const int blanks = i < 10 ? 4 : i < 100 ? 3 : i < 1000 ? 2 : i < 10000 ? 1 : 0;
    return QString(blanks, QLatin1Char(' '));
}

void fitResultColumns(SpreadGrid& grid) {
    // Widths follow the texts present now, so the grid is filled first.
    for (int c = 1; c <= grid.MaxCols(); ++c) grid.setColWidth(c, std::round(grid.textWidth(c) + 4));
}
