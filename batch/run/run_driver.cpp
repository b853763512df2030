#include "batch/run/run_driver.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "batch/batch_data.h"
#include "batch/main/frmMain.h"
#include "batch/messages.h"
#include "batch/project/cBatchFile.h"
#include "batch/run/engine_call.h"
#include "batch/run/error_list.h"
#include "batch/run/error_page.h"
#include "batch/run/final_model.h"
#include "batch/run/link_tree.h"
#include "batch/run/make_graphs.h"
#include "batch/run/report_xml.h"
#include "batch/run/result_files.h"
#include "batch/run/run_tree.h"
#include "batch/run/frmStatus.h"
#include "batch/run/validate_asc.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"
#include "workbench/workbench_data.h"

namespace batchrun {
namespace {

constexpr int kMaxFiles = 2500;
// The project's error code of a file whose server went away before its result.
constexpr int16_t kServerGoneCode = 462;

QString today() { return QDate::currentDate().toString(QStringLiteral("MM/dd/yy")); }

void showStatus(frmMain* window, const QString& text) {
    if (window) window->showStatus(text);
}

void report(const QString& what) {
    tellUser(what, 0, QStringLiteral("frmMain-RunEngine"));
}

ProjectKind currentKind() {
    const BatchData& d = batchData();
    return d.bAggDone ? ProjectKind::Univariate : d.bPoolDone ? ProjectKind::Causal : ProjectKind::NotFixed;
}

void clearKind() { batchData().bAggDone = batchData().bPoolDone = false; }

// The kind and the reference seasonality come from the project's first file.
int16_t fixKind(const cBatchFile& project) {
    const HeaderValues first = firstHeader(readAscLines(project.InDirectory() + project.List(0)));
    if (currentKind() == ProjectKind::NotFixed) {
        batchData().bAggDone = first.dataProp[0] == 1;
        batchData().bPoolDone = first.dataProp[0] != 1;
    }
    return first.dataProp[1];
}

void ensureReportXml(const QString& folder) {
    if (reportXmlUsable(folder)) return;
    QString error;
    if (!writeReportXml(folder, error)) report(QStringLiteral("report.xml could not be written: ") + error);
}

void deleteStaleWorkFiles(const QString& entry) {
    const QString stem = reportStem(entry);
    for (const char* ext : {".STA", ".RHS", ".RES", ".PRO"}) QFile::remove(forms::appFile(stem + QLatin1String(ext)));
}

}  // namespace

void restoreTrendSwitch() {
    const QString path = forms::appFile(QStringLiteral("NOTREND.ZMT"));
    if (!batchData().bNoTrend) {
        if (FileExists(path)) QFile::remove(path);
        return;
    }
    batchData().sCopyTarget = path;
    if (FileExists(path)) return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write("1\r\n");
}

namespace {

// One file: true when it ran cleanly. A cancel sets `cancelled`.
bool runFile(cBatchFile& project, int i, const QString& strBatchPath, const RunOptions& options, int16_t seasonality,
             frmMain* window, EngineInputs& inputs, bool& cancelled) {
    BatchData& d = batchData();
    const QString entry = project.List(i);
    const QString base = seriesStem(entry);
    const QString out = d.sOutputPath;
    // A refused file is listed; one with a problem-set file code also gets its error page.
    const auto refuse = [&](const CheckResult& check) {
        appendErrorList(check.entry);
        if (check.code <= 0) return false;
        ensureReportXml(out);
        QString error;
        const QString text = check.pageText.isEmpty() ? errorPageText(out, check.code) : check.pageText;
        if (!writeErrorPageFile(base, out, text, error)) report(error);
        // A file with an error page counts as failed, so the project is not marked complete.
        project.setCompleted(i, -1);
        project.setError(i, static_cast<int16_t>(check.code));
        project.setRunDate(i, today());
        return false;
    };
    if (options.validateAsc) {
        QFile::remove(out + base + QStringLiteral("err.html"));
        if (!ValidateASC(entry, project.InDirectory(), out)) {
            project.setCompleted(i, -1);
            project.setRunDate(i, today());
            return false;
        }
    }
    QString unreadable;
    const QStringList lines = readAscLines(project.InDirectory() + entry, &unreadable);
    const CheckResult shape = unreadable.isEmpty()
                                  ? checkStructure(lines, entry, project.InDirectory(), seasonality, currentKind())
                                  : unreadableFile(entry, unreadable);
    if (!shape.passed) return refuse(shape);
    showStatus(window, QStringLiteral("Processing: ") + entry);
    project.setCompleted(i, -1);
    QFile::remove(out + base + QStringLiteral("err.html"));

    const CheckResult values = readProblemSet(lines, entry, options.choice, inputs);
    if (!values.passed) return refuse(values);
    if (!values.entry.isEmpty()) appendErrorList(values.entry);

    if (window) {
        if (!FileExists(forms::appFile(QStringLiteral("FTable1.Html")))) window->LoadFTable1Link();
        if (!FileExists(forms::appFile(QStringLiteral("FTable2.Html")))) window->LoadFTable2link();
    }
    // A project runs unattended: no window waits for a click after a file;
    // the status window's Cancel stops the run.
    WaitSettings wait;
    wait.headless = true;
    wait.stopWaitSeconds = options.stopWaitSeconds;
    wait.parent = window;
    const EngineOutcome run = runEngineOnce(inputs, d.bCancel, wait);
    if (run.end == EngineOutcome::End::Cancelled) {
        cancelled = true;
        return false;
    }
    ensureReportXml(out);
    if (run.end == EngineOutcome::End::ServerGone || run.returnCode > 0) {
        if (window) removeFileNodes(*window->trvMenu, entry);
        const int16_t code = run.end == EngineOutcome::End::ServerGone ? kServerGoneCode : run.returnCode;
        const QString text = run.end == EngineOutcome::End::ServerGone
                                 ? QStringLiteral("The engine server stopped before it returned the results of this file: ") + run.message
                                 : QString();
        QString error;
        if (!WriteSeriesErrorPage(code, base, out, project.InDirectory(), error, text)) report(error);
        project.setError(i, code);
        project.setCompleted(i, -1);
        project.setRunDate(i, today());
        return false;
    }
    showStatus(window, QStringLiteral("Preparing Reports & Graphs ."));
    project.setRunDate(i, today());
    InterventionTable table;
    table.values = run.results.interventions;
    table.count = run.results.modelProp(4);
    table.fileObservations = inputs.prop(5);
    table.returnedObservations = run.results.dataProp.size() >= 5 ? run.results.dataProp[4] : 0;
    table.forecastsReturned = run.results.modelProp(1);
    const PlacedReports placed = placeReports(entry, out, table);
    QStringList failures = placed.failures;
    failures += updateProjectFiles(out, projectStem(project.BatchName));
    if (window) addFileNodes(*window->trvMenu, entry, placed.files, placed.rows);
    if (!options.noGraphs) {
        modMakeGraphs::setLastRun(graphRun(inputs, run.results, out));
        modMakeGraphs::makeAllGraphs(base);
        if (window) addGraphNodes(*window->trvMenu, entry, base, out);
    }
    // Only the first file that runs after the wizard asked keeps its final model.
    if (wbData().bSaveModel) {
        Check4Model(project, run.runSeriesName);
        wbData().bSaveModel = false;
    }
    if (!failures.isEmpty()) {
        // Reports that could not be placed leave the file not completed.
        appendErrorList({entry, failures.join(QStringLiteral("; ")), QString()});
        project.setError(i, 0);
        return false;
    }
    project.setCompleted(i, 1);
    project.setError(i, 0);
    QFile::remove(out + base + QStringLiteral("err.html"));
    try {
        project.Build(strBatchPath);
    } catch (const forms::RuntimeError& error) {
        report(QStringLiteral("Error #") + QString::number(error.number()) + QStringLiteral(": ") + error.description());
    }
    return true;
}

void endOfRun(cBatchFile& project, const QString& strBatchPath, frmMain* window, bool noGraphs,
              RunSummary& summary) {
    BatchData& d = batchData();
    clearKind();
    if (!summary.cancelled && window && project.Size() > 1 && !noGraphs)
        addByTypeNodes(*window->trvMenu, d.sOutputPath, projectStem(project.BatchName));
    if (!summary.cancelled) {
        QStringList entries;
        for (int i = 0; i < project.Size(); ++i) entries << project.List(i);
        QString error;
        if (!BuildReportTree(project.BatchName, entries, d.sOutputPath, error)) report(error);
    }
    const QString combined = combinedTablePath(d.sOutputPath, projectStem(project.BatchName));
    if (QFile::exists(combined))
        tellUser(QStringLiteral("The forecasts for individual series are shown in ") + d.sOutputPath +
                     QStringLiteral("Seriesname.Pro.\r\n\r\nThe forecast values for all the series processed are shown in ") +
                     combined + QStringLiteral("\r\n\r\n\r\n\r\n"),
                 0, QStringLiteral("FYI"));
    project.AllComplete = 1;
    for (int i = 0; i < project.Size(); ++i)
        if (project.Completed(i) == -1) project.AllComplete = -1;
    try {
        project.Build(strBatchPath);
    } catch (const forms::RuntimeError& error) {
        report(QStringLiteral("Error #") + QString::number(error.number()) + QStringLiteral(": ") + error.description());
    }
    showStatus(window, finalStatus(summary));
    if (window) window->setRunMenus(false);
    QFile list(errorListPath());
    if (list.open(QIODevice::ReadOnly)) {
        QString items;
        for (const QString& item : errorListItems(list.readAll())) items += item + QStringLiteral("\r\n\r\n");
        tellUser(QStringLiteral("Please see the following for reasons the indicated series could not be processed\r\n\r\n") +
                     items + QStringLiteral("\r\n\r\nYou should delete \".err\" files periodically; this list is ") +
                     QDir::toNativeSeparators(errorListPath()) + QStringLiteral("\r\n\r\n"),
                 0, QStringLiteral("FYI"));
    }
    restoreTrendSwitch();
    frmStatus::unload();
}

}  // namespace

// What the graph images draw of a run: the output series as the file gave
// it (the last series of the handed-in history) and the run's results.
modMakeGraphs::LastRun graphRun(const EngineInputs& in, const EngineResults& results, const QString& outputFolder) {
    modMakeGraphs::LastRun r;
    r.outputFolder = outputFolder;
    r.seasonality = std::max<int16_t>(1, in.prop(2));
    r.beginYear = in.prop(3);
    r.beginPeriod = in.prop(4);
    const std::size_t nob = static_cast<std::size_t>(std::max<int16_t>(0, in.prop(5)));
    const std::size_t first = static_cast<std::size_t>(std::max(0, in.prop(1) - 1)) * nob;
    if (first + nob <= in.hist.size())
        r.actuals.assign(in.hist.begin() + static_cast<std::ptrdiff_t>(first), in.hist.begin() + static_cast<std::ptrdiff_t>(first + nob));
    r.modelP = results.modelP;
    r.forecasts = results.forecasts;
    r.fitted = results.fitted;
    r.residuals = results.residuals;
    r.adjusted = results.adjusted;
    return r;
}

QString finalStatus(const RunSummary& s) {
    if (!s.cancelled && s.failed() == 0) return QStringLiteral("Finished processing.");
    QString text = QStringLiteral("Processing was incomplete.");
    if (s.cancelled) text += QStringLiteral(" The run was cancelled.");
    return text + QStringLiteral(" %1 of %2 files did not finish.").arg(s.failed()).arg(s.files);
}

RunSummary runProject(cBatchFile& project, const QString& strBatchPath, const RunOptions& options, frmMain* window) {
    BatchData& d = batchData();
    RunSummary summary;
    summary.files = project.Size();
    if (project.Size() > kMaxFiles) {
        tellUser(project.InDirectory() + project.BatchName + QStringLiteral(" contains ") + QString::number(project.Size()) +
                     QStringLiteral(" asc files. The allowable limit of asc files in a xml is ") + QString::number(kMaxFiles) +
                     QStringLiteral(". Use \"Batch\\Edit\" to delete the excess asc files; or make a new xml file.\r\n\r\n"),
                 0, QStringLiteral("FYI"));
        summary.refusedAsWhole = true;
        return summary;
    }
    d.bCancel = false;
    const int16_t seasonality = project.Size() > 0 ? fixKind(project) : int16_t{0};
    if (window) {
        window->lblStatus->setVisible(true);
        window->trvMenu->clear();
    }
    QFile::remove(combinedTablePath(d.sOutputPath, projectStem(project.BatchName)));
    project.AllComplete = 0;
    EngineInputs inputs;
    const int size = project.Size();
    frmStatus* status = window && !d.bCommandLine ? &frmStatus::load(window) : nullptr;
    if (status) status->Text1->clear();
    for (int i = 0; i < size; ++i) {
        bool cancelled = false;
        if (status) status->Text1->appendPlainText(QStringLiteral("%1 of %2: %3").arg(i + 1).arg(size).arg(project.List(i)));
        try {
            if (runFile(project, i, strBatchPath, options, seasonality, window, inputs, cancelled)) ++summary.finished;
        } catch (const forms::RuntimeError& error) {
            // Nothing of a file whose handling failed reaches the engine or the next file.
            appendErrorList({project.List(i), QStringLiteral("Error #") + QString::number(error.number()) + QStringLiteral(": ") +
                                                   error.description(), QString()});
        }
        if (cancelled) {
            summary.cancelled = true;
            tellUser(QStringLiteral("Operation Canceled by user"), 0, QStringLiteral("Veltrix RunEngine Call"));
            clearKind();
            // The cancel ended the run, not the program.
            vxmain().bExit = false;
            break;
        }
        deleteStaleWorkFiles(project.List(i));
    }
    endOfRun(project, strBatchPath, window, options.noGraphs, summary);
    return summary;
}

}  // namespace batchrun
