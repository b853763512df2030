// "Series Information": the visible series of the open set in one sheet,
// with their names, data types and numbers of historical, future and
// retained values. Change carries edited names and data types into the
// three data grids, the data types and the future-value columns.
#pragma once

#include <QDialog>
#include <vector>

class QPushButton;
class SpreadGrid;
class frmtamberly;

class frmSeriesInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmSeriesInfo(frmtamberly& window);

    SpreadGrid* fpSeriesInfo;
    QPushButton *cmdChange, *cmdCancel;

    // The first change of a cell discards shown results and enables Change.
    void fpSeriesInfo_Change();
    void cmdChange_Click();
    void cmdCancel_Click();

    // Why row `row`'s entries are refused, empty when they pass; the cell
    // at fault (1 the name, 2 the data type) in `col`.
    QString rowRefusal(int row, int& col) const;

private:
    void fillSheet();
    void lockRow(int row, int col1, int col2);
    void applyFutureValueColumns();
    frmtamberly& window_;
    std::vector<int> columns_;  // per sheet row from 2: the historical column of its series
};
