// Removing one input series from the problem set: its columns in the three
// data grids, its data type and the counts that include it.
#include <QLineEdit>

#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/controls/menu_items.h"
#include "workbench/main/frmtamberly.h"

namespace {

const QString kDate = QStringLiteral("DATE");

int findColumn(const SpreadGrid& grid, int first, const QString& name) {
    for (int col = first; col <= grid.MaxCols(); ++col)
        if (grid.cellText(col, 0).trimmed() == name) return col;
    return 0;
}

// Series columns of the historical grid, hidden ones included.
int seriesColumns(const SpreadGrid& grid) {
    const int last = grid.MaxCols();
    return last >= 1 && grid.cellText(last, 0).trimmed() == kDate ? last - 1 : last;
}

// Deletes the named column of a future or retained grid, and a date column
// left alone after it; true when the grid then holds no column.
bool deleteFromGrid(SpreadGrid& grid, int first, const QString& name, bool& found) {
    const int col = findColumn(grid, first, name);
    found = col > 0;
    if (!found) return false;
    grid.setCol(col);
    grid.deleteColumn();
    if (grid.MaxCols() == 1 && grid.cellText(1, 0).trimmed() == kDate) {
        grid.setCol(1);
        grid.deleteColumn();
    }
    return grid.MaxCols() == 0;
}

// A column number that follows the deletion of column `deleted`.
void followDeletion(int16_t& column, int deleted) {
    if (column == deleted)
        column = 0;
    else if (column > deleted)
        --column;
}

}  // namespace

bool frmtamberly::removeSeries(const QString& name) {
    SpreadGrid& grid = *fpSpread1;
    const int c = findColumn(grid, 2, name);
    if (c == 0) return false;
    WorkbenchData& d = wbData();
    clSeriesProperties& p = vxmain().objSeriesProperties();
    // The original output series' column follows the deletion, so that the
    // restore finds it; its own deletion ends the exchange.
    if (c == d.iOrigOutputColumn) offer(mnu_series_restoreoriginaloutput, false);
    followDeletion(d.iOrigOutputColumn, c);
    if (p.NumberOfRetainedValues > 0) followDeletion(d.iOrigOutputColumnRD, c);

    const int used = seriesColumns(grid);  // every series, the hidden ones and the output included
    const int16_t type = d.iDataTypes(c - 1);
    grid.setCol(c);
    grid.deleteColumn();
    p.Dirty = true;
    p.setNumberOfSeries(static_cast<int16_t>(p.NumberOfSeries() - 1));
    d.DataProp(1) = static_cast<int16_t>(d.DataProp(1) - 1);
    txtSeries->setText(QString::number(txtSeries->text().toInt() - 1));
    if (p.NumberOfFurtureValues == 0 && type >= 1 && type <= 3) --p.QualfiedSeries;
    // Every later slot moves up, hidden series' and the output's included.
    for (int k = c - 1; k < used && k < 150; ++k) d.iDataTypes(k) = d.iDataTypes(k + 1);

    bool found = false;
    if (p.NumberOfFurtureValues > 0) {
        const bool empty = deleteFromGrid(*fpFutureValues, 1, name, found);
        if (found) --p.QualfiedSeries;
        if (empty) p.NumberOfFurtureValues = 0;
        d.DataProp(6) = p.NumberOfFurtureValues;
    }
    if (p.NumberOfRetainedValues > 0) {
        // Its column 1 is the output series, never deleted.
        if (deleteFromGrid(*fpRetainedData, 2, name, found)) p.NumberOfRetainedValues = 0;
        d.DataProp(7) = p.NumberOfRetainedValues;
    }
    return true;
}
