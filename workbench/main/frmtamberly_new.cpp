// File/New: a one-series problem set from the Series Properties dialog; and
// File/Import, which hands the window to the import wizard.
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QPushButton>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>

#include "common/controls/UpDown.h"
#include "common/foundation/app_files.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/properties_status.h"
#include "common/foundation/report_cleanup.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/import/frmWizardBP.h"
#include "common/problemset/asc_format.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/window_services.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/controls/menu_items.h"
#include "workbench/dialogs/SeriesProp.h"
#include "workbench/dialogs/frmFirstobservation.h"
#include "workbench/grids/grid_formats.h"
#include "workbench/grids/observation_dates.h"
#include "workbench/grids/row_labels.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

namespace {

// Starts a problem set from typed-in properties or through the import wizard. For File/New the
// handler prepares the menus and tabs, then NewForecast asks about unsaved work, runs the
// properties dialog, and carries the answers from WorkbenchData into the series properties, the
// grid and the boxes. Failures travel through bExit or a RuntimeError and end with the window
// closed. Import instead gives the wizard callbacks to ResetItems and LoadData, so an imported
// file is loaded the same way as an opened one.
constexpr int kNewSeriesColour = 12189660;  // red 220, green 255, blue 185
constexpr int kCalendarGrey = 0xE0E0E0;

void showDisabled(QLineEdit* box, const QString& text) {
    box->setEnabled(true);
    box->setText(text);
    box->setEnabled(false);
}

// The forecast horizon of a new set: three years of periods, at least 10.
int16_t newSetForecasts(int seasonality) { return static_cast<int16_t>(std::max(10, 3 * seasonality)); }

}  // namespace

// The tabs and graph of the shown set are put away before the dialog appears. NewForecast returns
// no result, so the steps after it depend on the window still being visible.
void frmtamberly::mnu_File_New_Click() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    forgetShownSet();
    tabManager->EnableTab(QStringLiteral("Auxiliaries"), false);
    showHistoricalDataOnly();
    offer(cboActualsGraph, false);
    d.bGraphEdited.fill(false);
    d.bIdentifyOnly = false;

    NewForecast();
    if (!isVisible()) return;  // the window was closed on a failure

    // A cancelled dialog also leaves the window visible, so this runs for the set that was kept as
    // well as for a new one.
    setSeriesCommandsForCount(m.objSeriesProperties().NumberOfSeries());
    for (QWidget* box : std::initializer_list<QWidget*>{txtForecasts, txtObservations, udForecasts, udObservations})
        box->setEnabled(true);
    d.iNumGroups = 0;
    deleteAppFile(QStringLiteral("GROUPLST.ZMT"));
    setItemEnabled(mnu_series_add->menuAction(), true);
    setItemEnabled(mnu_series_add_holidays, m.objSeriesProperties().Seasonality() != 52);
}

// Until the dialog has been accepted, the series properties, the engines and the grid are left
// alone, so both cancel exits come before the first reset. Each exit releases the message box.
void frmtamberly::NewForecast() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    setContext(QStringLiteral("NewForecast"));
    try {
        if (saveQuestionCancels()) {
            m.releaseMsgBox();
            return;
        }
        setWindowTitle(newSeriesCaption());
        SeriesProp dialog(this);
        dialog.showObservations(true);
        forms::DoEvents();
        forms::showModal(dialog);
        // The dialog reports a cancel by the text "_cancel" in sDataName. The name is trimmed
        // because the field can carry blanks; LoadData fills it with 22 of them.
        if (d.sDataName.trimmed() == QLatin1String("_cancel")) {
            m.releaseMsgBox();
            return;
        }

        // Each array is resized and zeroed. DataProp gets the 8 entries that are filled further
        // down.
        d.iObjectives.assign(3, 0);
        d.DataProp.assign(8, 0);
        d.iDataTypes.assign(150, 0);
        d.iMOdelP.assign(20, 0);
        m.releaseSeriesProperties();
        MyEngine = automation::as<automation::clZODOdedur>(fCreateObject(QStringLiteral("ZODOdedur.clZODOdedur")));
        Trace(m.sModuleName, m.sProcName, QStringLiteral("Returned from fCreateObject "));
        MyLite = automation::as<automation::clVAZEvav>(fCreateObject(QStringLiteral("VAZEvav.clVAZEvav")));
        Trace(m.sModuleName, m.sProcName, QStringLiteral("Returned from fCreateObject "));
        // fCreateObject put its own name into contextString, so this method's name is set again.
        setContext(QStringLiteral("NewForecast"));
        MyEngine->setCaller(2);
        MyLite->setCaller(2);
        // The reference is taken after releaseSeriesProperties, so it belongs to the properties
        // object used from here on and not to the released one.
        clSeriesProperties& p = m.objSeriesProperties();
        p.SeriesSource = QStringLiteral("USER");
        deleteAppFile(QStringLiteral("ENGINE.GO"));

        ResetItems();
        // ResetItems passes a failure back through bExit. The window is closed before any property
        // or cell of the new set is written.
        if (m.bExit) {
            m.releaseMsgBox();
            close();
            return;
        }
        CleanupReports(m.colReportFiles);
        CleanupReports(m.colGraphFiles);
        offer(mnu_forecast->menuAction(), true);
        setItemEnabled(mnu_file_save, true);
        bDataLoaded = true;

        const int16_t observations = d.iObservationCount;
        p.setNumberOfSeries(1);
        p.setSeasonality(d.iSeasonality);
        p.BeginningYear = QString::number(d.iBeginYear);
        p.BeginningPeriod = d.iBeginPeriod;
        p.setNumberOfObservations(observations);
        p.NumberOfRetainedValues = p.NumberOfFurtureValues = 0;
        // A seasonality of 12 gives 36 forecasts and 52 gives 156, while 1 would give 3 and is
        // raised to 10.
        p.NumberOfForecasts = newSetForecasts(d.iSeasonality);
        // The order of the values is the layout of DataProp. A monthly set from period 1 of 2001
        // with 60 observations gives 1, 12, 2001, 1, 60, 0, 0, 36.
        const int16_t props[] = {1, d.iSeasonality, d.iBeginYear, d.iBeginPeriod, observations, 0, 0,
                                 p.NumberOfForecasts};
        // DataProp is addressed from 1 and the C++ array from 0, hence the shift by one.
        for (int i = 1; i <= 8; ++i) d.DataProp(i) = props[i - 1];
        d.iNumObservations = observations;

        // Going down to zero columns and rows first means the new size is built up from an empty
        // grid.
        fpSpread1->setMaxCols(0);
        fpSpread1->setMaxRows(0);
        fpSpread1->setMaxCols(1);
        fpSpread1->setMaxRows(observations);
        fpSpread1->setCellText(1, 0, d.sDataName);

        showDisabled(txtSeries, QStringLiteral("1"));
        showDisabled(txtHiddenColumns, QStringLiteral("0"));
        txtForecasts->setText(QString::number(p.NumberOfForecasts));
        txtObservations->setText(QString::number(observations));
        udForecasts->setValue(p.NumberOfForecasts);
        udObservations->setValue(observations);
        txtSeasonality->setText(QString::number(d.iSeasonality));
        txtBeginningPeriod->setText(QString::number(d.iBeginPeriod));
        txtBeginningYear->setText(QString::number(d.iBeginYear));
        for (QLineEdit* box : {txtSeasonality, txtBeginningPeriod, txtBeginningYear}) {
            box->setReadOnly(false);
            // The number is written as six hexadecimal digits, padded with zeros, which gives the
            // style sheet colour #e0e0e0.
            box->setStyleSheet(QStringLiteral("background-color: #%1;").arg(kCalendarGrey, 6, 16, QLatin1Char('0')));
            box->setEnabled(false);
        }
        m.bPropertiesApplied = true;

        d.sFirstObsDate.clear();
        // Only a seasonality of 7 asks for the date of the first observation. bExit is cleared
        // first, so finding it true afterwards means the dialog set it, and the date is then
        // dropped.
        if (d.iSeasonality == 7) {
            m.bExit = false;
            // The dialog reads and renames the series through the grid's header cell, so the
            // column title has to be in place before this point.
            frmFirstobservation first([this] { return fpSpread1->cellText(1, 0); },
                                      [this](const QString& name) { fpSpread1->setCellText(1, 0, name); }, this);
            first.DTPicker1->setDate(QDate(2001, 1, 1));
            forms::showModal(first);
            if (m.bExit) d.sFirstObsDate.clear();
        }

        // Row labels, then the cells of the one column.
        LabelCalendar calendar{d.iBeginYear, d.iBeginPeriod, d.iSeasonality, std::nullopt};
        // Without a date firstDay stays empty, and both the corner text and the row labels are
        // made without one.
        if (!d.sFirstObsDate.isEmpty()) calendar.firstDay = dayOfDateText(d.sFirstObsDate);
        const QString corner = labelColumnHeader(calendar.firstDay.has_value());
        fpSpread1->setCellText(0, 0, corner);
        fpSpread1->setColWidth(0, corner.size() + 4);
        for (int16_t row = 1; row <= observations; ++row) fpSpread1->setCellText(0, row, periodLabel(calendar, row));
        // Every observation starts as 0, so the column has a value in each row before formats and
        // colour are applied.
        for (int16_t row = 1; row <= observations; ++row) fpSpread1->setCellValue(1, row, 0);
        formatValueCells(*fpSpread1, m.iDecimals, d.dMaxCellValue);
        colourValueColumn(*fpSpread1, 1, kNewSeriesColour);
        // The width is measured last, once the name, the values and the format are in the column.
        fpSpread1->setColWidth(1, fpSpread1->textWidth(1) + 4);

        // A false result means that ConfigureTabs set bExit.
        if (!showSetTabs()) {
            m.releaseMsgBox();
            close();
            return;
        }

        mnu_view->menuAction()->setVisible(true);
        mnu_file_save->setVisible(true);
        mnu_gridview[0]->setChecked(true);
        mnu_gridview[1]->setChecked(false);
        mnu_forecast->menuAction()->setVisible(true);
        // The new set counts as changed from the start, so File/Open and the recent files ask
        // about saving it.
        p.Dirty = true;

        offer(mnu_series->menuAction(), true);
        mnu_series_properties->setVisible(false);
        offer(mnu_series_add_userdef, true);
        const int s = d.iSeasonality;
        offer(mnu_series_add_holidays, s == 52 || s == 7 || s == 5 || s == 12);
        if (pnlEngine) ShowEngineSize(*pnlEngine);
        // The boxes were filled by the program, so there is no edit to apply or cancel.
        btnApply->setEnabled(false);
        btnCancel->setEnabled(false);
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        m.releaseMsgBox();
        close();
        return;
    }
    m.releaseMsgBox();
}

// A cancelled save question leaves the set, its graph and the tabs as they were, apart from the
// first observation date, which is cleared before the question.
void frmtamberly::mnu_file_import_Click() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    d.sFirstObsDate.clear();
    // The save question: Cancel cancels the import.
    if (saveQuestionCancels()) return;
    // The question has been answered, so the mark is removed; a set still marked would make
    // LoadData ask again.
    m.objSeriesProperties().Dirty = false;
    d.bIdentifyOnly = false;
    tabManager->EnableTab(QStringLiteral("Auxiliaries"), false);
    CloseCurrentGraph();
    unloadDataPointInfo();
    // The page follows the strip to the set's data, as after Open.
    showHistoricalDataOnly();
    {
        // The wizard is shown only if Form_Load succeeds, and it is destroyed at the end of this
        // block, before the series are counted.
        frmWizardBP wizard(ImportHost{[this] { ResetItems(); }, [this](const QString& file) { LoadData(file); }}, this);
        if (wizard.Form_Load()) forms::showModal(wizard);
    }
    // With at most one series the commands for several are hidden.
    const int series = m.objSeriesProperties().NumberOfSeries();
    // setSeriesCommandsForCount treats every number other than 1 as several series, so a count of
    // 0 is passed as 1.
    setSeriesCommandsForCount(series <= 1 ? 1 : series);
    d.iNumGroups = 0;
    deleteAppFile(QStringLiteral("GROUPLST.ZMT"));
    setItemEnabled(mnu_series_add_holidays, m.objSeriesProperties().Seasonality() != 52);
}
