/*
 * Shifts, copies and restores grid cells, each text travelling together with its cell format.
 * Column 0 moves along too, so row labels stay with their rows, while removing and inserting leave
 * the header row 0 in place. Both work inside one grid, so they depend on the order in which rows
 * are overwritten.
 */
#include "workbench/grids/grid_rows.h"

#include "platform/grid/SpreadGrid.h"

namespace {

void moveCell(const SpreadGrid& source, int col, int row, SpreadGrid& target, int toRow) {
    target.setCellText(col, toRow, source.cellText(col, row));
    target.setCellFormat(col, toRow, source.cellFormat(col, row));
}

void blankCell(SpreadGrid& grid, int col, int row) {
    grid.setCellText(col, row, QString());
    grid.setCellFormat(col, row, CellFormat{});
}

}  // namespace

void removeTopRows(SpreadGrid& grid, int count) {
    const int rows = grid.MaxRows();
    if (count <= 0) return;
    // With such a count no row is left to move up, and rows - count could turn negative.
    if (count >= rows) {
        grid.setMaxRows(0);
        return;
    }
    // Going down the grid reads each row before it is overwritten: with 5 rows and a count of 2,
    // rows 3, 4 and 5 go to 1, 2 and 3.
    for (int row = 1; row + count <= rows; ++row)
        for (int col = 0; col <= grid.MaxCols(); ++col) moveCell(grid, col, row + count, grid, row);
    grid.setMaxRows(rows - count);
}

void insertTopRows(SpreadGrid& grid, int count) {
    if (count <= 0) return;
    const int rows = grid.MaxRows();
    grid.setMaxRows(rows + count);
    // Going up from the last old row keeps unread rows intact: with 3 rows and a count of 2, row 3
    // goes to 5, 2 to 4, 1 to 3.
    for (int row = rows; row >= 1; --row)
        for (int col = 0; col <= grid.MaxCols(); ++col) moveCell(grid, col, row, grid, row + count);
    for (int row = 1; row <= count; ++row)
        for (int col = 0; col <= grid.MaxCols(); ++col) blankCell(grid, col, row);
}

void copyRows(const SpreadGrid& source, int from, int count, SpreadGrid& target, int to, int lastCol) {
    for (int k = 0; k < count; ++k)
        for (int col = 0; col <= lastCol; ++col) moveCell(source, col, from + k, target, to + k);
}

int dateColumnOf(const SpreadGrid& grid) {
    for (int col = 1; col <= grid.MaxCols(); ++col)
        if (grid.cellText(col, 0).trimmed() == QStringLiteral("DATE")) return col;
    return 0;
}

GridCopy::GridCopy(const SpreadGrid& grid) : cols_(grid.MaxCols()), rows_(grid.MaxRows()) {
    for (int col = 0; col <= cols_; ++col) {
        hidden_.push_back(grid.isColumnHidden(col));
        widths_.push_back(grid.colWidth(col));
        // Texts and formats lie column after column, row 0 included: with 4 rows, column 2, row 3
        // has index 2 * 5 + 3 = 13.
        for (int row = 0; row <= rows_; ++row) {
            texts_.push_back(grid.cellText(col, row));
            formats_.push_back(grid.cellFormat(col, row));
        }
    }
}

void GridCopy::restore(SpreadGrid& grid) const {
    // The caller may already have repainting off, so its state is put back at the end.
    const bool redraw = grid.redraw();
    grid.setRedraw(false);
    grid.setMaxCols(cols_);
    grid.setMaxRows(rows_);
    size_t i = 0;
    for (int col = 0; col <= cols_; ++col) {
        grid.setColumnHidden(col, hidden_[static_cast<size_t>(col)]);
        grid.setColWidth(col, widths_[static_cast<size_t>(col)]);
        // The index runs on across the columns and must follow the constructor's order.
        for (int row = 0; row <= rows_; ++row, ++i) {
            grid.setCellText(col, row, texts_[i]);
            grid.setCellFormat(col, row, formats_[i]);
        }
    }
    grid.setRedraw(redraw);
}
