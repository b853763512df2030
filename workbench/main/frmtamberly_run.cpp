// The forecast run of the main window: Process/Run, the hand-over of the
// open problem set to the engine server, the modal wait behind the
// progress window, the reads, the outcome and the first results.
#include <QDir>
#include <algorithm>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include "common/forecast/frmProgress.h"
#include "common/foundation/app_files.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/log_rotation.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/wizard/frmWizard1.h"
#include "common/wizard/wizard_results.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/window_services.h"
#include "platform/grid/SpreadGrid.h"
#include "workbench/controls/TabStrip.h"
#include "workbench/grids/forecast_grid.h"
#include "workbench/grids/observation_dates.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/tabs/clTabManager.h"

namespace {

const QString kRunTitle = QStringLiteral("Veltrix RunEngine Call");

bool appFileExists(const QString& name) { return FileExists(forms::appFile(name)); }

void copyAppFile(const QString& from, const QString& to) {
    QFile::remove(forms::appFile(to));
    QFile::copy(forms::appFile(from), forms::appFile(to));
}

void checkpoint(int number, const QString& text) {
    if (appFileExists(QStringLiteral("AUDITTRAIL.RWF")))
        forms::MsgBox(text, forms::vbOKOnly, QStringLiteral("AUDITTRAIL#%1").arg(number));
}

// A grid cell as the engine gets it: a cell without a number becomes "0".
double engineValue(SpreadGrid& grid, int col, int row) {
    bool number = false;
    const double value = grid.cellText(col, row).trimmed().toDouble(&number);
    if (number) return value;
    grid.setCellText(col, row, QStringLiteral("0"));
    vxmain().objSeriesProperties().Dirty = true;
    return 0.0;
}

// The columns a grid hands to the engine from `first` on: up to a column
// headed "DATE", hidden ones skipped.
std::vector<int> engineColumns(const SpreadGrid& grid, int first) {
    std::vector<int> cols;
    for (int c = first; c <= grid.MaxCols(); ++c) {
        if (grid.cellText(c, 0).trimmed() == QLatin1String("DATE")) break;
        if (!grid.isColumnHidden(c)) cols.push_back(c);
    }
    return cols;
}

// Values of `cols`, rows 1 to `rows` of each, one column after the other,
// from element 1 of `into`; 150 columns at most, as the arrays hold.
void readColumns(SpreadGrid& grid, const std::vector<int>& cols, int rows, std::vector<double>& into) {
    std::size_t k = 0;
    for (int c : cols)
        for (int r = 1; r <= rows && k < into.size(); ++r) into[k++] = engineValue(grid, c, r);
}

template <typename T>
void store(tamberly::Vec1<T>& to, const std::vector<T>& from) {
    to.raw() = from;
}

void storeTexts(tamberly::Vec1<QString>& to, const std::vector<std::string>& from) {
    to.raw().clear();
    for (const std::string& s : from) to.raw().push_back(QString::fromStdString(s));
}

}  // namespace

void frmtamberly::myengine_EngineReady() {
    wbData().bEngineDone = true;
    forms::DoEvents();
}

WizardGrid frmtamberly::wizardGrid() const {
    WizardGrid grid;
    grid.outputName = fpSpread1->cellText(1, 0);
    for (int c = 2; c <= fpSpread1->MaxCols(); ++c) {
        if (fpSpread1->cellText(c, 0).trimmed() == QLatin1String("DATE")) break;
        grid.inputHidden.push_back(fpSpread1->isColumnHidden(c));
        grid.inputNames << fpSpread1->cellText(c, 0).trimmed();
    }
    return grid;
}

bool frmtamberly::showRulesWizard() {
    MainModule& m = vxmain();
    m.bExit = false;
    {
        frmWizard1 wizard(wizardGrid(), this);
        wizard.Form_Load();
        forms::showModal(wizard);
    }
    WizardResults& r = wizardResults();
    if (m.bExit || (!r.sPendingFile.isEmpty() && !r.bModelWithRules)) {
        r.sPendingFile.clear();
        m.bExit = false;
        return false;
    }
    return true;
}

void frmtamberly::mnu_forecast_run_Click() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    unloadDataPointInfo();
    if (pendingEditStops()) return;
    QString shown = MainTab->TabCaption(MainTab->Tab());
    tabManager->Hideall();
    if (!showRulesWizard()) {
        // Cancelled: the page the person left is shown again, not an empty strip.
        tabManager->selectTab(shown);
        return;
    }
    QString historical = QStringLiteral("Historical Data");
    tabManager->selectTab(historical);
    if (m.bExit) return;
    clearGraphChooser();
    for (SpreadGrid* grid : {fpForecast, fpWhatIfValues}) {
        grid->setRedraw(false);
        grid->setMaxCols(0);
        grid->setMaxRows(0);
        grid->setRedraw(true);
    }
    mnu_forecast_runwhatif->setEnabled(false);
    mnu_forecast_runwhatif->setVisible(false);
    for (const char* tab : {"WhatIf", "Interventions", "Auxiliaries"}) tabManager->EnableTab(QLatin1String(tab), false);
    d.bCancel = false;
    m.bExit = false;
    runEngine();
    if (m.bExit) close();
}

void frmtamberly::ResetForecastRun() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    try {
        d.iNumForecasts = 0;
        d.bCancel = false;
        for (int i : {1, 5, 6, 7}) d.iMOdelP(i) = 0;
        clSeriesProperties& p = m.objSeriesProperties();
        p.NumberOfForecastsReturned = p.NumberOfModelLinesReturned = 0;
        p.NumberOfFinalequationLinesReturned = p.NumberOfXintervLinesReturned = 0;
        for (int c = 1; c <= fpForecast->MaxCols(); ++c)
            for (int r = 1; r <= fpForecast->MaxRows(); ++r) fpForecast->setCellText(c, r, QString());
        mnu_forecast_runwhatif->setEnabled(false);
        mnu_forecast_runwhatif->setVisible(false);
        m.bExit = false;
        ConfigureTabs();
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        m.bExit = true;
    }
}

// Forecasts were asked for and none came back: the user is told why.
void frmtamberly::noForecastsNotice() {
    const WorkbenchData& d = wbData();
    const clSeriesProperties& p = vxmain().objSeriesProperties();
    if (d.bNoForecasting || d.bIdentifyOnly || p.NumberOfForecasts <= 0) return;
    const bool inputsWithoutFuture = p.NumberOfSeries() > 1 && p.NumberOfFurtureValues < p.NumberOfForecasts;
    const QString why = inputsWithoutFuture
                            ? QStringLiteral("The input series have no future values for the %1 forecast periods; a model "
                                             "with input series needs them. Enter them on the Future Values tab, or "
                                             "model the output series alone.")
                                  .arg(p.NumberOfForecasts)
                            : QStringLiteral("The engine returned none; the Reports tab tells what the run did.");
    vxmain().objMsgBox().Display(QStringLiteral("No forecasts were made.\r\n\r\n") + why, forms::vbOKOnly, kRunTitle);
}

void frmtamberly::showStatus(const QString& text) {
    if (!pnlstatus) return;
    pnlstatus->setText(text);
    pnlstatus->setMinimumWidth(std::max(pnlstatus->minimumWidth(), pnlstatus->fontMetrics().horizontalAdvance(text) + 16));
}

// A stopped run leaves partial outputs: none of them is shown, and the
// window returns to the data as it was before any run.
void frmtamberly::discardStoppedRun() {
    WorkbenchData& d = wbData();
    ResetForecastRun();
    d.bCancel = true;  // the caller still learns that the run was stopped
    for (std::size_t i = 1; i <= d.iMOdelP.size(); ++i) d.iMOdelP(i) = 0;
    vxmain().objSeriesProperties().NumberOfLinesAdjustedValuesReturned = 0;
    // The model page goes with the results it belonged to.
    for (const char* tab : {"Reports", "Model"}) tabManager->EnableTab(QLatin1String(tab), false);
    TreeView1->clear();
    tabManager->HideGraph();
    QString tab = QStringLiteral("Historical Data");
    tabManager->selectTab(tab);
}

bool frmtamberly::startingModelReady() {
    MainModule& m = vxmain();
    const int first = wbData().iObjectives(1);
    if (first != 99 && first != 199) {
        deleteAppFile(QStringLiteral("STARTMOD.123"));
        return true;
    }
    bool ready = true;
    if (!appFileExists(QStringLiteral("STARTMOD.123"))) {
        m.objMsgBox().Display(QStringLiteral("Since you have indicated that \"STARTMOD.123\" is to be used, you must "
                                             "provide that file with your model in the format specified in the User's "
                                             "Guide. We will discontinue processing."),
                              forms::vbOKOnly, QStringLiteral("Veltrix Series Properties"));
        ready = false;
    }
    if (!appFileExists(QStringLiteral("ENGINE.GO"))) {
        const QString where = forms::App().Path.endsWith(QLatin1Char('/'))
                                  ? QStringLiteral("on the first line")
                                  : QStringLiteral("on line 50 for noncausal model or line 57 for causal model");
        m.objMsgBox().Display(QStringLiteral("Since you have indicated that \"STARTMOD.123\" is to be used , you must "
                                             "provide the File \"ENGINE.GO\" and enter \"STARTMOD.123\" ") +
                                  where + QStringLiteral(". We will discontinue processing."),
                              forms::vbOKOnly, QStringLiteral("Veltrix Series Properties"));
        ready = false;
    }
    return ready;
}

void frmtamberly::handOverRun() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    clSeriesProperties& p = m.objSeriesProperties();
    if (p.NumberOfSeries() > 1) {
        const int first = d.iObjectives(1);
        if (first != 0 && first != 51 && first != 52 && first != 54 && first != 97) d.iObjectives(1) = 0;
    }
    d.bEngineDone = false;
    tabManager->HideGraph();
    d.iNumForecasts = 0;
    p.NumberOfForecasts = static_cast<int16_t>(txtForecasts->text().trimmed().toInt());

    d.DataProp.assign(8, 0);
    d.DataProp(1) = p.NumberOfSeries();
    d.DataProp(2) = p.Seasonality();
    d.DataProp(3) = static_cast<int16_t>(p.BeginningYear.trimmed().toInt());
    d.DataProp(4) = p.BeginningPeriod;
    d.DataProp(5) = p.NumberOfObservations();
    d.DataProp(6) = p.NumberOfFurtureValues;
    d.DataProp(7) = p.NumberOfRetainedValues;
    d.DataProp(8) = p.NumberOfForecasts;
    if (appFileExists(QStringLiteral("ENGINE.GO")) && d.bNoForecasting) d.DataProp(6) = d.DataProp(7) = d.DataProp(8) = 0;
    const int nob = d.DataProp(5), nfut = d.DataProp(6), nret = d.DataProp(7);

    // Inputs in grid order, the output series last.
    std::vector<int> cols = engineColumns(*fpSpread1, 2);
    std::vector<std::string> names;
    std::vector<int16_t> types;
    for (int c : cols) {
        names.push_back(fpSpread1->cellText(c, 0).toStdString());
        types.push_back(c - 1 <= 150 ? d.iDataTypes(static_cast<std::size_t>(c - 1)) : int16_t{0});
    }
    names.push_back(fpSpread1->cellText(1, 0).toStdString());
    types.push_back(0);
    cols.push_back(1);
    const std::size_t series = cols.size();
    // Room for every series the engine may hand back: the interventions it adds.
    names.resize(150);
    types.resize(150, 0);

    d.iLeadingZeros = 0;
    for (int r = 1; r <= nob; ++r) {
        bool number = false;
        const double v = fpSpread1->cellText(1, r).trimmed().toDouble(&number);
        if (number && v != 0) break;
        ++d.iLeadingZeros;
    }

    // The engine hands the history back in rows of observations, retained
    // values and forecasts per series, the series it generates among them:
    // the graphs and the what-if run read it from there, so the run keeps
    // the room for all of them. Only the values present go over.
    std::vector<double> hist(std::max<std::size_t>(series, static_cast<std::size_t>(std::max<int16_t>(d.DataProp(1), 0))) *
                                 static_cast<std::size_t>(std::max(nob, 0)),
                             0.0);
    readColumns(*fpSpread1, cols, nob, hist);
    std::vector<double> future(nfut > 0 ? static_cast<std::size_t>(nfut) * 150 : series, 0.0);
    // A grid with more rows than the set's counts hands over no more than the arrays hold.
    if (nfut > 0) readColumns(*fpFutureValues, engineColumns(*fpFutureValues, 1), std::min(fpFutureValues->MaxRows(), nfut), future);
    std::vector<double> retained(nret > 0 ? static_cast<std::size_t>(nret) * 150 : series, 0.0);
    if (nret > 0) {
        std::vector<int> rc = engineColumns(*fpRetainedData, 2);
        rc.push_back(1);
        readColumns(*fpRetainedData, rc, std::min(fpRetainedData->MaxRows(), nret), retained);
    }
    deleteAppFile(QStringLiteral("KILLFREE.ZMT"));

    automation::clZODOdedur& e = *MyEngine;
    e.setObjectives({d.iObjectives(1), d.iObjectives(2), d.iObjectives(3)});
    e.setDataProp(d.DataProp.raw());
    e.setDataName(names);
    e.setDataType(types);
    e.setHistData(hist);
    e.setHistoryRows(static_cast<int16_t>(nob + nret + 600));
    e.setFutData(future);
    e.setRetData(retained);
    e.setRunFolder(forms::App().Path);
    e.setModelP(std::vector<int16_t>(20, 0));
    e.setModelLines(std::vector<std::string>(2250));
    e.setEquationLines(std::vector<std::string>(400, std::string(80, ' ')));
    e.setForecasts(std::vector<double>(1800, 0.0));
    e.setFittedValues(std::vector<double>(static_cast<std::size_t>(nob + nret + 600), 0.0));
    e.setResiduals(std::vector<double>(static_cast<std::size_t>(nob + nret + 600), 0.0));
    e.setAdjustedValues(std::vector<double>(static_cast<std::size_t>(nob), 0.0));
    e.setXinterv(std::vector<double>(745, 0.0));
    e.setStatistics(std::vector<double>(20, 0.0));
    e.setLargeEngine(p.LargeEngine());
}

void frmtamberly::readRunResults() {
    WorkbenchData& d = wbData();
    const automation::clZODOdedur& e = *MyEngine;
    store(d.DataProp, e.DataProp());
    store(d.iMOdelP, e.ModelP());
    store(d.dForecasts, e.Forecasts());
    store(d.dOrgForecasts, e.Forecasts());
    storeTexts(d.sEngineText, e.ModelLines());
    store(d.dFitted, e.FittedValues());
    store(d.dResiduals, e.Residuals());
    store(d.dAdjusted, e.AdjustedValues());
    store(d.dInterventions, e.Xinterv());
    storeTexts(d.sEquationLines, e.EquationLines());
    store(d.dStatistics, e.Statistics());
    store(d.dHistData, e.HistData());
    store(d.dHistDataCopy, e.HistData());
    store(d.dFutureValues, e.FutData());
    store(d.dRetainedValues, e.RetData());
    storeTexts(d.sEngineNames, e.DataName());
}

void frmtamberly::runEngine() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    setContext(QStringLiteral("RunEngine"));
    m.sErrorTitle = QStringLiteral("frmtamberly-RunEngine");
    m.objMsgBox();
    const QCursor pointer = cursor();
    setCursor(Qt::WaitCursor);
    const auto commonExit = [&] {
        m.releaseMsgBox();
        setCursor(pointer);
        d.iObjectives(1) = 0;
    };
    try {
        // A server that went away is replaced, so this run has one.
        if (!MyEngine->failure().isEmpty()) {
            MyEngine = automation::as<automation::clZODOdedur>(fCreateObject(QStringLiteral("ZODOdedur.clZODOdedur")));
            MyEngine->setCaller(2);
        }
        if (!startingModelReady()) {
            commonExit();
            return;
        }
        const QString output = fpSpread1->cellText(1, 0).trimmed();
        deleteAppFile(output + QStringLiteral(".ACF"));
        deleteAppFile(output + QStringLiteral(".AC1"));
        handOverRun();
        if (appFileExists(QStringLiteral("STARTMOD.123")))
            copyAppFile(QStringLiteral("STARTMOD.123"), QStringLiteral("STARTMOD.RWF"));
        if (appFileExists(QStringLiteral("ENGINE.GO"))) copyAppFile(QStringLiteral("ENGINE.GO"), QStringLiteral("ENGINE.RWF"));
        sLastReport.clear();
        checkpoint(6, QStringLiteral("you have reached runengine\\runveltrix call"));

        d.iNumFVSeries = 0;
        rotateLog(forms::appFile(QStringLiteral("VELTRIX.TXT")), kRunLogCap);
        showStatus(QStringLiteral("Engine running"));
        const auto ready = connect(MyEngine.get(), &automation::clZODOdedur::EngineReady, this,
                                   &frmtamberly::myengine_EngineReady);
        MyEngine->Run();
        forms::DoEvents();
        checkpoint(7, QStringLiteral("you have reached runengine Load frmProgress"));
        {
            frmProgress progress(d.bEngineDone, d.bCancel, this);
            progress.setEngine(MyEngine.get());
            forms::showModal(progress);
        }
        disconnect(ready);
        setContext(QStringLiteral("RunEngine"));
        if (appFileExists(QStringLiteral("STARTMOD.RWF"))) {
            copyAppFile(QStringLiteral("STARTMOD.RWF"), QStringLiteral("STARTMOD.123"));
            deleteAppFile(QStringLiteral("STARTMOD.RWF"));
        }
        readRunResults();
        readPlotData();
        settleUnknownSeasonality();

        const bool failed = MyEngine->ReturnCode() > 0;
        showStatus(d.bCancel ? QStringLiteral("Run stopped") : failed ? QStringLiteral("Run failed")
                                                                      : QStringLiteral("Run completed"));
        // One message: the engine's when it ended with a code (21 after a stop), else ours.
        if (failed || d.bCancel)
            m.objMsgBox().Display(failed ? (d.sEngineText.size() ? d.sEngineText(1) : QString())
                                         : QStringLiteral("Operation Canceled by user"),
                                  forms::vbOKOnly, kRunTitle);
        checkpoint(8, QStringLiteral("you have reached runengine\\.ErrorReturn"));
        if (d.bCancel) {
            discardStoppedRun();
            commonExit();
            return;
        }
        if (failed) {
            commonExit();
            return;
        }
        if (d.bSaveModel) {
            Check4Model();
            d.bSaveModel = false;
        }
        showRunResults();
        commonExit();
    } catch (const forms::RuntimeError& error) {
        if (error.number() == automation::ERR_SERVER_GONE) {
            // Told, never swallowed; the next run starts a new server.
            m.objMsgBox().Display(QStringLiteral("The engine server has stopped before it returned the results. "
                                                 "The next run starts a new one."),
                                  forms::vbOKOnly, kRunTitle);
            commonExit();
            return;
        }
        ReportError(error);
        m.bExit = true;
        m.releaseMsgBox();
    }
}

void frmtamberly::showRunResults() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    clSeriesProperties& p = m.objSeriesProperties();
    resetWhatIf();
    seedLightModel();
    if (m.bExit) return;
    const int nf = d.iMOdelP(1);
    d.iNumForecasts = static_cast<int16_t>(nf);
    d.iNumActualDataReturned = static_cast<int16_t>(d.DataProp(5) - nf);
    p.NumberOfForecastsReturned = d.iMOdelP(1);
    p.NumberOfModelLinesReturned = d.iMOdelP(2);
    p.NumberOfFinalequationLinesReturned = d.iMOdelP(3);
    p.NumberOfXintervLinesReturned = d.iMOdelP(4);
    p.NumberOfLinesAdjustedValuesReturned = d.iMOdelP(7);
    if (d.iMOdelP(4) > 0) write_intervent_htm();
    QString graph = QStringLiteral("Graph");
    if (nf > 0) {
        ForecastGridInput in;
        in.forecasts = nf;
        in.values = d.iMOdelP(8);
        in.returned = d.dForecasts.raw();
        in.confidence = d.dStatistics.size() >= 8 ? d.dStatistics(8) : 0.0;
        in.observations = p.NumberOfObservations();
        in.beginYear = static_cast<int16_t>(p.BeginningYear.trimmed().toInt());
        in.beginPeriod = p.BeginningPeriod;
        in.seasonality = p.Seasonality();
        if (!d.sFirstObsDate.isEmpty()) in.firstDay = dayOfDateText(d.sFirstObsDate);
        in.outputName = fpSpread1->cellText(1, 0);
        in.decimals = m.iDecimals;
        fillForecastGrid(*fpForecast, in);
        showResultGrids(nf);
        if (m.bExit) return;
    } else {
        tabManager->HideGraph();
        ConfigureTabs();
        if (m.bExit) return;
        if (d.iMOdelP(5) > 0) LoadActFit();
        tabManager->selectTab(graph);
        noForecastsNotice();
    }
    tabManager->EnableTab(QStringLiteral("Reports"), true);
    ConfigureTabs();
    if (m.bExit) return;
    enableWhatIfTab(nf);
    setAsideNotice();
    tabManager->selectTab(graph);
}
