// The read-back of a run's outputs beyond the forecast grid: the plot data
// of a multi-series run, the unknown seasonality the engine found, the
// what-if state and its light-model seeds, the result grids, and the notice
// of observations the final model set aside.
#include <QDir>
#include <QLineEdit>

#include "common/foundation/cMsgBox.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/error_box.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/periods.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/chart/GraphControl.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/window_services.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/sys/file_lookup.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/results/light_model_files.h"
#include "workbench/tabs/clTabManager.h"

namespace {

// Takes over what an engine run left behind and brings the window's shared data, result grids and
// What-If tab in line with it. The methods share state through wbData(): seedLightModel fills
// sLiteModel, which enableWhatIfTab reads, so the seeding has to come first. Failures travel in
// two ways: readPlotData and resetWhatIf throw, while seedLightModel reports the error itself and
// sets bExit, which showResultGrids also checks after LoadActFore. setAsideNotice moves the shared
// begin period to the first observation the final model used.
bool appFileExists(const QString& name) { return FileExists(forms::appFile(name)); }

// With seasonality 1 the year says it all, as in 2016; otherwise the period follows it, as in
// 2016/3.
QString periodText(int16_t year, int16_t period, int16_t seasonality) {
    return seasonality == 1 ? QString::number(year) : QStringLiteral("%1/%2").arg(year).arg(period);
}

}  // namespace

void frmtamberly::readPlotData() {
    WorkbenchData& d = wbData();
    const int n = d.DataProp(1);
    // A run with a single series returns here and leaves the earlier plot data untouched.
    if (n <= 1) return;
    const int m = d.DataProp(5);
    d.iNumFVSeries = static_cast<int16_t>(n);
    d.iNumFVObservations = static_cast<int16_t>(m);
    d.iNumFVForecasts = d.DataProp(8);
    d.sFVSeriesNames.raw().clear();
    // A handed-back name ends at its field's end or at a NUL.
    for (const std::string& name : MyEngine->DataName())
        d.sFVSeriesNames.raw().push_back(QString::fromStdString(name.substr(0, name.find('\0'))));
    // One row for each series, with one value for each observation. A negative count is taken as
    // 0, as it would turn into a huge size in the cast.
    d.dFVHistory.assign(static_cast<std::size_t>(n), std::vector<double>(static_cast<std::size_t>(std::max(m, 0)), 0.0));
    const std::vector<double>& history = d.dHistData.raw();
    std::size_t k = 0;
    for (auto& series : d.dFVHistory)
        for (double& value : series) {
            // The history is one flat list, series after series: with 3 series of 100
            // observations, the second series starts at index 100. A list shorter than n times m
            // raises the subscript error instead of being read past its end.
            if (k >= history.size()) throw forms::RuntimeError(forms::ERR_SUBSCRIPT);
            value = history[k++];
        }
}

void frmtamberly::settleUnknownSeasonality() {
    WorkbenchData& d = wbData();
    MainModule& m = vxmain();
    clSeriesProperties& p = m.objSeriesProperties();
    // The seventh statistic holds the seasonality found, and the table counts from 1, so at least
    // seven entries must be there before it is read.
    if (d.iObjectives(1) != 91 || d.dStatistics.size() < 7) return;
    const QString found = QString::number(d.dStatistics(7)).trimmed();
    // A zero means there is nothing to report, so neither message appears and the objective stays
    // 91.
    if (found == QLatin1String("0")) return;
    cMsgBox& box = m.objMsgBox();
    if (found != QString::number(p.Seasonality())) {
        box.Display(QStringLiteral("The results of the processing are based on the determined unknown seasonality in "
                                   "your series, ") +
                        found +
                        QStringLiteral(".  Would you like us to change your records accordingly? \r\nIf you select "
                                       "\"yes\", you will be prompted to save the file when you are finished."),
                    forms::vbYesNo, QStringLiteral("Unknown Seasonality Exists!"));
        // Any answer but yes keeps the stored seasonality, the box and objective 91 as they were.
        if (box.Response != forms::vbYes) return;
        d.iObjectives(1) = 0;
        p.setSeasonality(static_cast<int16_t>(found.toInt()));
        txtSeasonality->setEnabled(true);
        txtSeasonality->setText(found);
        txtSeasonality->setEnabled(false);
        // Marks the set as changed, in keeping with the promise in the message that the user will
        // be asked to save.
        p.Dirty = true;
        return;
    }
    box.Display(QStringLiteral("The results of the processing are based on the original seasonality, ") +
                    QString::number(p.Seasonality()) +
                    QStringLiteral("; since no unknown seasonality could be found in your series."),
                forms::vbOKOnly, QStringLiteral("Unknown Seasonality Does Not Exists!"));
    d.iObjectives(1) = static_cast<int16_t>(txtSeasonality->text().trimmed().toInt());
}

void frmtamberly::resetWhatIf() {
    WorkbenchData& d = wbData();
    d.iWhatIfP.assign(20, 0);
    for (auto* values : {&d.dWhatIfForecasts, &d.dWhatIfLower, &d.dWhatIfUpper}) values->assign(1800, 0.0);
    // Both loops start at 0, so the header row and header column are emptied along with the cells.
    for (SpreadGrid* grid : {fpSpecifiedValues, fpWIForecasts})
        for (int c = 0; c <= grid->MaxCols(); ++c)
            for (int r = 0; r <= grid->MaxRows(); ++r) grid->setCellText(c, r, QString());
    d.bWhatIfDone = false;
    d.dScenarioCount = 0;
    const QDir folder(forms::App().Path);
    for (const QString& name : folder.entryList({QStringLiteral("WhatIf*.WI")}, QDir::Files)) {
        const sys::RemoveResult removed = sys::removeFile(folder.filePath(name));
        // Only these two results count as failures; any other lets the loop go on to the next
        // file. The first failure is told and then thrown, so the remaining files stay on disk.
        if (removed == sys::RemoveResult::AccessDenied || removed == sys::RemoveResult::Failed) {
            vxmain().objMsgBox().Display(QStringLiteral("The file ") + folder.filePath(QStringLiteral("WhatIf*.WI")) +
                                             QStringLiteral(" is read-only or may not be deleted."),
                                         forms::vbOKOnly, QStringLiteral("Veltrix RunEngine Call"));
            throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
        }
    }
    // Reached only when no deletion failed, whereas the done flag and the scenario count above are
    // cleared in either case.
    d.dScenarioNumber = 0;
}

void frmtamberly::seedLightModel() {
    WorkbenchData& d = wbData();
    const int lines = d.iMOdelP(9);
    if (lines < 1 || d.iMOdelP(1) < 1) return;
    const QString model = forms::appFile(QStringLiteral("VELXLITE.VXL"));
    const QString future = forms::appFile(QStringLiteral("VELXLITE.FUT"));
    // A light-model file that does not read is a failed read-back: told in the
    // standard error box, and the run ends there with nothing more shown.
    try {
        // Blank lines go in first, so a missing model file leaves a table of the right length with
        // empty text.
        d.sLiteModel.assign(static_cast<std::size_t>(lines), QString());
        if (!FileExists(model)) return;
        const QStringList read = readLightModelLines(model, lines);
        for (int k = 0; k < read.size(); ++k) d.sLiteModel(static_cast<std::size_t>(k + 1)) = read[k];
        // Room for every observation of every series and 600 values more: 3 series of 100
        // observations give 900. The same limit goes to the reader below, so that what it returns
        // fits the table it is copied into.
        const int limit = d.DataProp(1) * d.DataProp(5) + 600;
        d.lValueIndex.assign(static_cast<std::size_t>(std::max(limit, 0)), 0.0);
        // Without this file the values stay at the zeros just assigned.
        if (!FileExists(future)) return;
        const std::vector<double> values = readLightModelFuture(future, limit);
        std::copy(values.begin(), values.end(), d.lValueIndex.begin());
    } catch (const forms::RuntimeError& error) {
        ReportError(error);
        // Lines read before the failure are wiped again, so no half-read model stays behind.
        d.sLiteModel.assign(static_cast<std::size_t>(lines), QString());
        d.lValueIndex.clear();
        vxmain().bExit = true;
        vxmain().releaseMsgBox();
    }
}

void frmtamberly::showResultGrids(int nf) {
    MainModule& m = vxmain();
    const WorkbenchData& d = wbData();
    const int r = m.objSeriesProperties().NumberOfRetainedValues, f = d.iMOdelP(5);
    // The forecast grid is loaded only if the forecast count equals the number of retained values.
    // Otherwise just the fitted values are shown, if there are any.
    if (nf == r) {
        if (f > 0) LoadActFit();
        LoadActFore();
        if (m.bExit) return;
    } else if (f >= 1) {
        LoadActFit();
    }
    if (d.DataProp(1) >= 2) LoadActFVs();
}

void frmtamberly::enableWhatIfTab(int nf) {
    WorkbenchData& d = wbData();
    const int lines = d.iMOdelP(9);
    // The size is tested before the first line is read, as the table may be empty. That line must
    // also announce at least one scenario, or the tab is left as it was.
    if (lines <= 0 || nf <= 0 || d.sLiteModel.size() < 1 || lightModelScenarioCount(d.sLiteModel(1)) <= 0) return;
    tabManager->EnableTab(QStringLiteral("WhatIf"), true);
    d.iLiteModelLines = static_cast<int16_t>(lines);
}

void frmtamberly::setAsideNotice() {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    const clSeriesProperties& p = m.objSeriesProperties();
    const int u = d.iNumActualDataReturned, n = p.NumberOfObservations();
    if (u == 0) return;
    d.iBeginYear = static_cast<int16_t>(p.BeginningYear.trimmed().toInt());
    d.iBeginPeriod = p.BeginningPeriod;
    d.iSeasonality = p.Seasonality();
    // With nothing set aside, the begin period remains that of the whole series, as stored just
    // above.
    if (u >= n) return;
    // With 60 observations of which 48 were used, s is 12, and EndPeriod is asked for the period
    // of observation 13, the first one kept.
    const int s = n - u;
    int16_t year = 0, period = 0;
    EndPeriod(d.iBeginYear, d.iBeginPeriod, d.iSeasonality, static_cast<int16_t>(s + 1), year, period);
    const QString first = periodText(year, period, d.iSeasonality);
    const QString tail = QStringLiteral(" observations have been set aside and not used in the final model. The most "
                                        "recent %1 observations starting at %2 were the basis for the final "
                                        "model/parameters.\r\n\r\n")
                             .arg(u)
                             .arg(first);
    QString text;
    // No notice appears when the observations set aside are exactly the leading zeros. Otherwise
    // more than 10 are told as a structural break, while 10 or fewer get the short text, and that
    // only if ECM.ZMT is absent.
    if (d.iLeadingZeros != s) {
        if (s > 10)
            text = QStringLiteral("The program has found a statistically significant difference between older data and "
                                  "more recent data. Veltrix reported a structural break in the parameters starting "
                                  "at ") +
                   first + QStringLiteral(".  Thus ") + QString::number(s) + tail;
        else if (!appFileExists(QStringLiteral("ECM.ZMT")))
            text = QString::number(s) + tail;
    }
    if (!text.isEmpty()) {
        unloadDataPointInfo();
        forms::DoEvents();
        // Painting of the graph is held back while the box is open. It must be switched on again
        // afterwards, or the graph would stay frozen.
        Graph1->setUpdatesEnabled(false);
        forms::DoEvents();
        m.objMsgBox().Display(text, forms::vbOKOnly, QStringLiteral("FYI"));
        Graph1->setUpdatesEnabled(true);
    }
    d.iBeginYear = year;
    // With seasonality 1 the period is fixed at 1, whatever EndPeriod gave back.
    d.iBeginPeriod = d.iSeasonality == 1 ? int16_t{1} : period;
}
