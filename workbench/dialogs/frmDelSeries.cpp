#include "workbench/dialogs/frmDelSeries.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/controls/menu_items.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/workbench_data.h"

namespace {

const QString kTitle = QStringLiteral("Delete Series");
const QString kDate = QStringLiteral("DATE");

bool confirmed(const QString& question) {
    cMsgBox& box = vxmain().objMsgBox();
    box.Display(question, forms::vbYesNo + forms::vbExclamation, kTitle);
    return box.Response == forms::vbYes;
}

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

frmDelSeries::frmDelSeries(frmtamberly& window)
    : TwoListPicker(*window.fpSpread1, vxmain().objSeriesProperties().NumberOfSeries(), kTitle,
                    QStringLiteral("Delete"), QStringLiteral("Delete All"), &window),
      window_(window) {
    setObjectName(QStringLiteral("frmDelSeries"));
    connect(Command1, &QPushButton::clicked, this, &frmDelSeries::Command1_Click);
    connect(Command5, &QPushButton::clicked, this, &frmDelSeries::Command5_Click);
}

bool frmDelSeries::removeSeries(const QString& name) {
    SpreadGrid& grid = *window_.fpSpread1;
    const int c = findColumn(grid, 2, name);
    if (c == 0) return false;
    WorkbenchData& d = wbData();
    clSeriesProperties& p = vxmain().objSeriesProperties();
    // The original output series' column follows the deletion, so that the
    // restore finds it; its own deletion ends the exchange.
    if (c == d.iOrigOutputColumn) offer(window_.mnu_series_restoreoriginaloutput, false);
    followDeletion(d.iOrigOutputColumn, c);
    if (p.NumberOfRetainedValues > 0) followDeletion(d.iOrigOutputColumnRD, c);

    const int used = seriesColumns(grid);  // every series, the hidden ones and the output included
    const int16_t type = d.iDataTypes(c - 1);
    grid.setCol(c);
    grid.deleteColumn();
    p.Dirty = true;
    p.setNumberOfSeries(static_cast<int16_t>(p.NumberOfSeries() - 1));
    d.DataProp(1) = static_cast<int16_t>(d.DataProp(1) - 1);
    window_.txtSeries->setText(QString::number(window_.txtSeries->text().toInt() - 1));
    if (p.NumberOfFurtureValues == 0 && type >= 1 && type <= 3) --p.QualfiedSeries;
    // Every later slot moves up, hidden series' and the output's included.
    for (int k = c - 1; k < used && k < 150; ++k) d.iDataTypes(k) = d.iDataTypes(k + 1);

    bool found = false;
    if (p.NumberOfFurtureValues > 0) {
        const bool empty = deleteFromGrid(*window_.fpFutureValues, 1, name, found);
        if (found) --p.QualfiedSeries;
        if (empty) p.NumberOfFurtureValues = 0;
        d.DataProp(6) = p.NumberOfFurtureValues;
    }
    if (p.NumberOfRetainedValues > 0) {
        // Its column 1 is the output series, never deleted.
        if (deleteFromGrid(*window_.fpRetainedData, 2, name, found)) p.NumberOfRetainedValues = 0;
        d.DataProp(7) = p.NumberOfRetainedValues;
    }
    return true;
}

void frmDelSeries::Command1_Click() {
    if (List2->count() == 0) {
        vxmain().objMsgBox().Display(
            QStringLiteral("You must select one of the available series before you press the \"OK\" button!"),
            forms::vbOKOnly + forms::vbExclamation, QStringLiteral("Option Error"));
        return;
    }
    if (!confirmed(QStringLiteral("Are you sure that you want to delete %1 series?").arg(List2->count()))) return;
    for (int i = List2->count() - 1; i >= 0; --i)
        if (removeSeries(List2->item(i)->text())) delete List2->takeItem(i);
    finish();
}

void frmDelSeries::Command5_Click() {
    if (!confirmed(QStringLiteral("Are you sure that you want to delete all input series?"))) return;
    const QStringList available = names(*List1);
    for (qsizetype i = available.size() - 1; i >= 0; --i) removeSeries(available[i]);
    finish();
}

void frmDelSeries::finish() {
    const clSeriesProperties& p = vxmain().objSeriesProperties();
    frmtamberly& w = window_;
    if (p.NumberOfSeries() == 1) {
        w.txtForecasts->setEnabled(true);
        w.txtObservations->setEnabled(true);
    }
    if (p.NumberOfSeries() > 1) {
        QComboBox& chooser = *w.cboActualsGraph;
        chooser.clear();
        chooser.setEnabled(true);
        chooser.setVisible(true);
        for (int col = 2; col <= w.fpSpread1->MaxCols(); ++col) {
            if (w.fpSpread1->cellText(col, 0) == kDate) break;
            chooser.addItem(w.fpSpread1->cellText(col, 0));
        }
        chooser.setCurrentIndex(-1);
        chooser.setEditText(QStringLiteral("Add Another Series"));
    }
    if (!w.discardStaleResults(p.NumberOfForecastsReturned > 0)) {
        reject();
        return;
    }
    w.fpSpread1->setCol(1);
    w.fpSpread1->setRow(1);
    if (w.txtHiddenColumns->text() == QStringLiteral("0") && w.txtSeries->text() == QStringLiteral("1")) {
        for (QLineEdit* box : {w.txtSeasonality, w.txtBeginningPeriod, w.txtBeginningYear}) {
            box->setEnabled(true);
            box->setReadOnly(false);
            box->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224)"));
        }
    }
    w.ConfigureTabs();
    accept();
}
