#include "workbench/grids/grid_formats.h"

#include "platform/grid/SpreadGrid.h"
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
