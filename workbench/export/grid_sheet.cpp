/*
 * Copies trimmed cell text row by row, from index 0 through the grid's maximum in both directions.
 */
#include "workbench/export/grid_sheet.h"

#include "platform/grid/SpreadGrid.h"

data::Sheet sheetOfGrid(const SpreadGrid& grid) {
    data::Sheet sheet;
    for (int r = 0; r <= grid.MaxRows(); ++r) {
        std::vector<QString> row;
        for (int c = 0; c <= grid.MaxCols(); ++c) row.push_back(grid.cellText(c, r).trimmed());
        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}
