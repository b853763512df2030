/*
 * Walks the columns by their row 0 headers and locks the computed ones; a date column first gets
 * centred text cells and a width of 10.
 */
#include "workbench/grids/generated_locks.h"

#include "common/foundation/generated_series.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/grids/grid_formats.h"

bool isGeneratedColumnHeader(const QString& header) {
    const QString name = header.trimmed();
    return name == QStringLiteral("DATE") || isGeneratedSeriesName(name);
}

void lockGeneratedSeries(SpreadGrid& grid) {
    grid.setRedraw(false);
    for (int col = 1; col <= grid.MaxCols(); ++col) {
        const QString header = grid.cellText(col, 0);
        if (header.trimmed() == QStringLiteral("DATE") && grid.MaxRows() >= 1) {
            inBlock(grid, col, 1, col, grid.MaxRows(), [&] {
                grid.setAlignment(ALIGN_CENTRE);
                grid.setCellType(CELL_TEXT);
            });
            grid.setColWidth(col, 10);
        }
        if (isGeneratedColumnHeader(header)) lockColumn(grid, col);
    }
    // Redraw is on afterwards whatever it was before, so a caller that had it off must turn it off
    // again.
    grid.setRedraw(true);
}
