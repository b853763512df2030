// The Series menu's commands that change which series take part in a run
// (Hide and Restore Columns, Delete, Select New and Restore Original Output
// Series, Series Information) and the grid pop-up's Hide Column and
// Restore Columns, with the menu states after each.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include "common/controls/UpDown.h"
#include "common/foundation/app_files.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/grid/color_value.h"
#include "workbench/controls/menu_items.h"
#include "workbench/dialogs/frmDelSeries.h"
#include "workbench/dialogs/frmHideColumns.h"
#include "workbench/dialogs/frmSelectOutput.h"
#include "workbench/dialogs/frmSeriesInfo.h"
#include "workbench/dialogs/reminder_window.h"
#include "workbench/grids/grid_selection.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

namespace {

const QString kDate = QStringLiteral("DATE");
constexpr int kOutputColour = 12189660;  // light green
constexpr int kInputColour = 16777215;   // white

bool isDateColumn(const SpreadGrid& grid, int col) { return grid.cellText(col, 0).trimmed() == kDate; }

// True when every column of `grid` but a date column is hidden.
bool allSeriesHidden(const SpreadGrid& grid) {
    for (int col = 1; col <= grid.MaxCols(); ++col)
        if (!isDateColumn(grid, col) && !grid.isColumnHidden(col)) return false;
    return true;
}

// Exchanges the texts of columns `a` and `b`, rows 0 to the last.
void exchangeColumns(SpreadGrid& grid, int a, int b) {
    for (int row = 0; row <= grid.MaxRows(); ++row) {
        const QString text = grid.cellText(a, row);
        grid.setCellText(a, row, grid.cellText(b, row));
        grid.setCellText(b, row, text);
    }
}

void colourValues(SpreadGrid& grid, int col, int colour) {
    if (grid.MaxRows() < 1) return;
    grid.setBlock(col, 1, col, grid.MaxRows());
    grid.setBlockMode(true);
    grid.setBackColor(colour);
    grid.setBlockMode(false);
}

}  // namespace

// ---- shared steps

void frmtamberly::offerSaveAs(bool on) {
    offer(mnu_file_saveas, on);
    setItemEnabled(mnu_file_save, !on);
}

QStringList frmtamberly::outputCandidates() const {
    QStringList names;
    for (int col = 2; col <= fpSpread1->MaxCols(); ++col) {
        if (isDateColumn(*fpSpread1, col)) break;
        if (!fpSpread1->isColumnHidden(col) && wbData().iDataTypes(col - 1) == 0)
            names << fpSpread1->cellText(col, 0).trimmed();
    }
    return names;
}

void frmtamberly::setSeriesItems(const char (&states)[9]) {
    QAction* items[8] = {mnu_series_delete,       mnu_series_hidecolumns,           mnu_series_newoutput,
                         mnu_series_restorecolumns, mnu_series_restoreoriginaloutput, mnu_gridpop_hide,
                         mnu_gridpop_restore,     mnu_series_information};
    const int origin = wbData().iOrigOutputColumn;
    for (int i = 0; i < 8; ++i) {
        switch (states[i]) {
        case 'E': offer(items[i], true); break;
        case 'H': offer(items[i], false); break;
        case 'S': offer(items[i], !outputCandidates().isEmpty()); break;
        case 'O': offer(items[i], origin != 0 && origin != 1); break;
        default: break;
        }
    }
}

bool frmtamberly::hideReminderDeclined() {
    MainModule& m = vxmain();
    m.bExit = false;
    if (ReminderWindow::switchedOff(QStringLiteral("HREMINDER.NRD")) || m.objSeriesProperties().NumberOfSeries() < 2)
        return false;
    ReminderWindow* reminder = ReminderWindow::hideReminder(this);
    forms::showModal(*reminder);
    delete reminder;
    const bool declined = m.bExit;
    m.bExit = false;
    return declined;
}

void frmtamberly::keepFutureCountBeforeHiding() {
    // Only the first hide sees every future-value column.
    if (txtHiddenColumns->text().toInt() == 0)
        wbData().iSavedFutureValues = vxmain().objSeriesProperties().NumberOfFurtureValues;
}

void frmtamberly::settleCountsAfterHiding() {
    clSeriesProperties& p = vxmain().objSeriesProperties();
    if (p.NumberOfFurtureValues > 0 && allSeriesHidden(*fpFutureValues)) p.NumberOfFurtureValues = 0;
    if (p.NumberOfRetainedValues > 0 && allSeriesHidden(*fpRetainedData)) p.NumberOfRetainedValues = 0;
    wbData().DataProp(6) = p.NumberOfFurtureValues;
}

void frmtamberly::hideSeriesColumn(int col) {
    clSeriesProperties& p = vxmain().objSeriesProperties();
    const QString name = fpSpread1->cellText(col, 0).trimmed();
    fpSpread1->setColumnHidden(col, true);
    p.setNumberOfSeries(static_cast<int16_t>(p.NumberOfSeries() - 1));
    txtSeries->setText(QString::number(p.NumberOfSeries()));
    txtHiddenColumns->setText(QString::number(txtHiddenColumns->text().toInt() + 1));
    if (p.NumberOfFurtureValues > 0) {
        for (int fv = 1; fv <= fpFutureValues->MaxCols(); ++fv) {
            if (fpFutureValues->cellText(fv, 0).trimmed() != name) continue;
            fpFutureValues->setColumnHidden(fv, true);
            break;
        }
    }
    if (p.NumberOfRetainedValues > 0) fpRetainedData->setColumnHidden(col, true);
    offer(mnu_series_restorecolumns, true);
}

void frmtamberly::restoreHiddenColumns() {
    MainModule& m = vxmain();
    clSeriesProperties& p = m.objSeriesProperties();
    WorkbenchData& d = wbData();
    for (int col = 2; col <= fpSpread1->MaxCols(); ++col) {
        if (isDateColumn(*fpSpread1, col) || !fpSpread1->isColumnHidden(col)) continue;
        fpSpread1->setColumnHidden(col, false);
        p.setNumberOfSeries(static_cast<int16_t>(p.NumberOfSeries() + 1));
        txtHiddenColumns->setText(QString::number(txtHiddenColumns->text().toInt() - 1));
    }
    d.DataProp(1) = p.NumberOfSeries();
    txtSeries->setText(QString::number(p.NumberOfSeries()));
    for (QWidget* box : std::initializer_list<QWidget*>{txtObservations, txtForecasts, udObservations, udForecasts})
        box->setEnabled(true);
    // One restore for both commands: the future values come back with the
    // count the first hide kept.
    if (d.iSavedFutureValues > 0) {
        for (int col = 1; col <= fpFutureValues->MaxCols(); ++col)
            if (!isDateColumn(*fpFutureValues, col)) fpFutureValues->setColumnHidden(col, false);
        p.NumberOfFurtureValues = d.iSavedFutureValues;
        d.DataProp(6) = d.iSavedFutureValues;
        d.iSavedFutureValues = 0;
    }
    for (int col = 1; col <= fpRetainedData->MaxCols(); ++col)
        if (!isDateColumn(*fpRetainedData, col)) fpRetainedData->setColumnHidden(col, false);
    d.bHiddenColumns = false;
    offerSaveAs(d.bNewOutputSeries);
    ConfigureTabs();
    setSeriesItems("EESHOEHE");
}

void frmtamberly::exchangeOutputColumns(int col, int colRD) {
    if (col >= 2) {
        exchangeColumns(*fpSpread1, 1, col);
        colourValues(*fpSpread1, col, kInputColour);
        colourValues(*fpSpread1, 1, kOutputColour);
    }
    if (colRD >= 2) exchangeColumns(*fpRetainedData, 1, colRD);
}

// ---- the grid pop-up

void frmtamberly::mnu_gridpop_hide_Click() {
    if (hideReminderDeclined()) return;
    if (!fpSpread1->isVisible()) {
        vxmain().objMsgBox().Display(
            QStringLiteral("You may only hide a column by selecting it in the Historical Data spreadsheet. If related "
                           "columns exist in the Future Values or Retained Data spreadsheets, they will automatically "
                           "be hidden."),
            forms::vbOKOnly, QStringLiteral("Nothing to Hide"));
        return;
    }
    if (fpSpread1->currentCol() == 1) {
        DisplayMsg(QStringLiteral(
            "You cannot hide the first column, since this is the output series that is to be processed."));
        return;
    }
    keepFutureCountBeforeHiding();
    for (int col : selectedColumns(*fpSpread1)) {
        if (col < 2 || isDateColumn(*fpSpread1, col) || fpSpread1->isColumnHidden(col)) continue;
        hideSeriesColumn(col);
        wbData().bHiddenColumns = true;
        offerSaveAs(true);
        for (QWidget* box : std::initializer_list<QWidget*>{txtObservations, txtForecasts, udObservations, udForecasts})
            box->setEnabled(false);
    }
    settleCountsAfterHiding();
    if (!discardStaleResults(vxmain().objSeriesProperties().NumberOfForecastsReturned > 0)) {
        close();
        return;
    }
    if (vxmain().objSeriesProperties().NumberOfSeries() <= 1)
        setSeriesItems("HHHEHHEH");
    else
        setSeriesItems("HE-EH-EH");
}

void frmtamberly::mnu_gridpop_restore_Click() { restoreHiddenColumns(); }

// ---- the Series menu

void frmtamberly::mnu_series_hidecolumns_Click() {
    if (hideReminderDeclined()) return;
    MainModule& m = vxmain();
    frmHideColumns dialog(*this);
    forms::showModal(dialog);
    if (m.bExit) {
        setItemEnabled(mnu_series_restorecolumns, false);
        m.bExit = false;
        return;
    }
    const clSeriesProperties& p = m.objSeriesProperties();
    wbData().bHiddenColumns = true;
    offerSaveAs(true);
    txtObservations->setEnabled(false);
    udObservations->setEnabled(false);
    txtForecasts->setEnabled(p.NumberOfFurtureValues < 1);
    udForecasts->setEnabled(p.NumberOfFurtureValues < 1);
    if (p.NumberOfSeries() <= 1)
        setSeriesItems("HHHEHHEH");
    else
        setSeriesItems("HESEHEEH");
    LoadActualsGraph();
}

void frmtamberly::mnu_series_restorecolumns_Click() {
    QString historical = QStringLiteral("Historical Data");
    tabManager->selectTab(historical);
    tabManager->HideGraph();
    Combo1->clear();
    Combo1->addItem(QStringLiteral("Select Graph"));
    Combo1->setCurrentIndex(-1);
    restoreHiddenColumns();
    LoadActualsGraph();
}

void frmtamberly::mnu_series_delete_Click() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    m.bExit = false;
    frmDelSeries dialog(*this);
    forms::showModal(dialog);
    if (m.bExit) {
        m.bExit = false;
    } else {
        if (d.iObjectives(1) != 0 && d.iObjectives(1) != 200) {
            m.objMsgBox().Display(
                QStringLiteral("Since you have changed the number of series in the problem set, Automatic Modeling "
                               "will be enabled\r\n\r\nIf you wish to use Nonautomatic modeling, select the menu "
                               "item \"View\\Options\"."),
                forms::vbOKOnly, QStringLiteral("FYI"));
            d.iObjectives(1) = 0;
            deleteAppFile(QStringLiteral("STARTMOD.123"));
        }
        tabManager->EnableTab(QStringLiteral("Historical Data"), true);
        QString historical = QStringLiteral("Historical Data");
        tabManager->selectTab(historical);
        LoadActualsGraph();
    }
    if (m.objSeriesProperties().NumberOfSeries() <= 1)
        setSeriesItems("HHHHHHHH");
    else if (d.iOrigOutputColumn < 1)
        setSeriesItems("--S----E");
    else
        setSeriesItems("--H-----");
}

void frmtamberly::mnu_series_newoutput_Click() {
    MainModule& m = vxmain();
    m.bExit = false;
    const QStringList candidates = outputCandidates();
    if (candidates.isEmpty()) {
        m.objMsgBox().Display(QStringLiteral("Only Stochastic series can be selected as an Output series; and there "
                                             "are none in your dataset!\r\n"),
                              forms::vbOKOnly, QStringLiteral("FYI"));
        return;
    }
    frmSelectOutput dialog(*this, candidates);
    forms::showModal(dialog);
    if (m.bExit) {
        offer(mnu_series_restoreoriginaloutput, false);
        m.bExit = false;
        return;
    }
    wbData().bNewOutputSeries = true;
    offerSaveAs(true);
    for (QWidget* box : std::initializer_list<QWidget*>{txtObservations, txtForecasts, udObservations, udForecasts})
        box->setEnabled(false);
    setSeriesItems("E-H-E--H");
    LoadActualsGraph();
}

void frmtamberly::mnu_series_restoreoriginaloutput_Click() {
    WorkbenchData& d = wbData();
    const clSeriesProperties& p = vxmain().objSeriesProperties();
    exchangeOutputColumns(d.iOrigOutputColumn, p.NumberOfRetainedValues > 0 ? d.iOrigOutputColumnRD : 0);
    // Once put back the exchange is over: a second restore would move it again.
    d.iOrigOutputColumn = d.iOrigOutputColumnRD = 0;
    for (QWidget* box : std::initializer_list<QWidget*>{txtObservations, txtForecasts, udObservations, udForecasts})
        box->setEnabled(true);
    setSeriesItems(p.NumberOfSeries() > 1 ? "E-E-H--E" : "H-E-H--H");
    d.bNewOutputSeries = false;
    offerSaveAs(d.bHiddenColumns);
    LoadActualsGraph();
    // Results of the exchanged output series do not belong to the original.
    if (!discardStaleResults(p.NumberOfForecastsReturned > 0)) close();
}

void frmtamberly::mnu_series_information_Click() {
    frmSeriesInfo sheet(*this);
    forms::showModal(sheet);
}
