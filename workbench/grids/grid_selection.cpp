/*
 * Turns the Qt view's selection and current cell, counted from 0, into grid columns and rows
 * counted from 1.
 */
#include "workbench/grids/grid_selection.h"

#include <QItemSelectionModel>
#include <QTableWidget>
#include <algorithm>

#include "platform/grid/SpreadGrid.h"

std::set<int> selectedColumns(const SpreadGrid& grid) {
    std::set<int> columns;
    for (const QModelIndex& index : grid.view()->selectionModel()->selectedIndexes()) columns.insert(index.column() + 1);
    return columns;
}

bool selectionBlock(const SpreadGrid& grid, int& c1, int& r1, int& c2, int& r2) {
    const QModelIndexList cells = grid.view()->selectionModel()->selectedIndexes();
    if (cells.isEmpty()) return false;
    // Start values outside the range of real cells let the first index set all four; cells in view
    // rows 2 and 5 give r1 = 3 and r2 = 6.
    c1 = r1 = 1 << 30;
    c2 = r2 = 0;
    for (const QModelIndex& index : cells) {
        c1 = std::min(c1, index.column() + 1);
        c2 = std::max(c2, index.column() + 1);
        r1 = std::min(r1, index.row() + 1);
        r2 = std::max(r2, index.row() + 1);
    }
    return true;
}

bool pasteAnchor(const SpreadGrid& grid, int& col, int& row) {
    int c2 = 0, r2 = 0;
    if (selectionBlock(grid, col, row, c2, r2)) return true;
    // Without a selection the outputs are not yet set; a negative row or column means that there
    // is no current cell.
    const QTableWidget* table = grid.view();
    if (table->currentRow() < 0 || table->currentColumn() < 0) return false;
    col = table->currentColumn() + 1;
    row = table->currentRow() + 1;
    return true;
}
