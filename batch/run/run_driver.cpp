#include "batch/run/run_driver.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "batch/batch_data.h"
#include "batch/main/frmMain.h"
#include "batch/messages.h"
#include "batch/project/cBatchFile.h"
#include "batch/run/background_step.h"
#include "batch/run/engine_call.h"
#include "batch/run/error_list.h"
#include "batch/run/error_page.h"
#include "batch/run/file_run_folders.h"
#include "batch/run/final_model.h"
#include "batch/run/frmStatus.h"
#include "batch/run/graph_jobs.h"
#include "batch/run/link_tree.h"
#include "batch/run/make_graphs.h"
#include "batch/run/project_saves.h"
#include "batch/run/report_xml.h"
#include "batch/run/result_files.h"
#include "batch/run/run_tree.h"
#include "batch/run/validate_asc.h"
#include "batch/startup/stop_signals.h"
#include "common/foundation/CSetting.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/problemset/date_prefix.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"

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
    for (const char* ext : {".STA", ".RHS", ".RES", ".PRO"}) removeIfPresent(forms::appFile(stem + QLatin1String(ext)));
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

// What the checks of one file found before its engine run. When files run
// at once they are checked ahead of their turn; what the checks write (the
// error list, the pages, the project) is written in the file's turn.
struct FilePlan {
    QString clash;  // why the file's reports may not be written, when they may not
    bool validated = true;
    bool shapeChecked = false;
    bool valuesRead = false;
    CheckResult shape, values;
    EngineInputs inputs;
    std::optional<forms::RuntimeError> error;  // raised by the step after the last one done
    bool runsEngine() const { return validated && valuesRead && shape.passed && values.passed; }
};

FilePlan checkFile(const cBatchFile& project, int i, const RunOptions& options, int16_t seasonality, const QString& clash) {
    FilePlan plan;
    plan.clash = clash;
    if (!clash.isEmpty()) return plan;
    const QString entry = project.List(i);
    const QString out = batchData().sOutputPath;
    try {
        if (options.validateAsc) {
            removeIfPresent(out + seriesStem(entry) + QStringLiteral("err.html"));
            plan.validated = ValidateASC(entry, project.InDirectory(), out);
            if (!plan.validated) return plan;
        }
        QString unreadable;
        const QStringList lines = readAscLines(project.InDirectory() + entry, &unreadable);
        plan.shape = unreadable.isEmpty() ? checkStructure(lines, entry, project.InDirectory(), seasonality, currentKind())
                                          : unreadableFile(entry, unreadable);
        plan.shapeChecked = true;
        if (!plan.shape.passed) return plan;
        plan.values = readProblemSet(lines, entry, options.choice, plan.inputs);
        plan.valuesRead = true;
    } catch (const forms::RuntimeError& error) {
        plan.error = error;
    }
    return plan;
}

// A refused file is listed; one with a problem-set file code also gets its error page.
bool refuse(cBatchFile& project, int i, const CheckResult& check) {
    appendErrorList(check.entry);
    if (check.code <= 0) return false;
    const QString out = batchData().sOutputPath;
    ensureReportXml(out);
    QString error;
    const QString text = check.pageText.isEmpty() ? errorPageText(out, check.code) : check.pageText;
    if (!writeErrorPageFile(seriesStem(project.List(i)), out, text, error)) report(error);
    // A file with an error page counts as failed, so the project is not marked complete.
    project.setCompleted(i, -1);
    project.setError(i, static_cast<int16_t>(check.code));
    project.setRunDate(i, today());
    return false;
}

// What the checks of a file write; true when the file goes to the engine.
bool settleChecks(cBatchFile& project, int i, const FilePlan& plan, frmMain* window) {
    const QString entry = project.List(i);
    const QString out = batchData().sOutputPath;
    if (!plan.clash.isEmpty()) {
        // Refused without an error page: the page's name may be the other file's.
        appendErrorList({entry, plan.clash, QString()});
        project.setCompleted(i, -1);
        project.setRunDate(i, today());
        return false;
    }
    if (!plan.validated) {
        project.setCompleted(i, -1);
        project.setRunDate(i, today());
        return false;
    }
    if (!plan.shapeChecked) throw *plan.error;
    if (!plan.shape.passed) return refuse(project, i, plan.shape);
    showStatus(window, QStringLiteral("Processing: ") + entry);
    project.setCompleted(i, -1);
    removeIfPresent(out + seriesStem(entry) + QStringLiteral("err.html"));
    if (!plan.valuesRead) throw *plan.error;
    if (!plan.values.passed) return refuse(project, i, plan.values);
    if (!plan.values.entry.isEmpty()) appendErrorList(plan.values.entry);
    if (window) {
        if (!FileExists(forms::appFile(QStringLiteral("FTable1.Html")))) window->LoadFTable1Link();
        if (!FileExists(forms::appFile(QStringLiteral("FTable2.Html")))) window->LoadFTable2link();
    }
    return true;
}

bool ranCleanly(const EngineOutcome& run) { return run.end != EngineOutcome::End::ServerGone && run.returnCode <= 0; }

// A file whose engine run failed: its error page; the summary lines its run
// left were gathered, with `failures` the actions that failed.
void settleFailedRun(cBatchFile& project, int i, frmMain* window, const EngineOutcome& run, const QStringList& failures) {
    const QString entry = project.List(i);
    const QString out = batchData().sOutputPath;
    if (!failures.isEmpty()) report(failures.join(QStringLiteral("; ")));
    if (window) removeFileNodes(*window->trvMenu, entry);
    const int16_t code = run.end == EngineOutcome::End::ServerGone ? kServerGoneCode : run.returnCode;
    const QString text = run.end == EngineOutcome::End::ServerGone
                             ? QStringLiteral("The engine server stopped before it returned the results of this file: ") + run.message
                             : QString();
    QString error;
    if (!WriteSeriesErrorPage(code, seriesStem(entry), out, project.InDirectory(), error, text)) report(error);
    project.setError(i, code);
    project.setCompleted(i, -1);
    project.setRunDate(i, today());
}

// What a clean run leaves on disk, from `runFolder` (the application folder
// when empty): its summary lines gathered, its reports placed, the project's
// files brought up to date. Touches no window and no project.
struct ResultFiles {
    PlacedReports placed;
    QStringList failures;
};

ResultFiles placeResults(const QString& entry, const QString& projectName, const EngineInputs& inputs,
                         const EngineOutcome& run, const QString& runFolder) {
    const QString out = batchData().sOutputPath;
    ResultFiles files;
    if (!runFolder.isEmpty()) files.failures = gatherSummaries(runFolder);
    InterventionTable table;
    table.values = run.results.interventions;
    table.count = run.results.modelProp(4);
    table.fileObservations = inputs.prop(5);
    table.returnedObservations = run.results.dataProp.size() >= 5 ? run.results.dataProp[4] : 0;
    table.forecastsReturned = run.results.modelProp(1);
    files.placed = placeReports(entry, out, table, runFolder);
    files.failures += files.placed.failures;
    files.failures += updateProjectFiles(out, projectStem(projectName), runFolder);
    return files;
}

void beginResults(cBatchFile& project, int i, frmMain* window) {
    showStatus(window, QStringLiteral("Preparing Reports & Graphs ."));
    project.setRunDate(i, today());
}

// What a clean run's placed files make of file i: its nodes, its images
// (drawn by `graphs`, away from the window thread; a file whose images could
// not all be written is then taken off the finished files of `summary`),
// its state in the project, handed to `saves`; true when the file ran cleanly.
bool settleResults(cBatchFile& project, int i, ProjectSaves& saves, const RunOptions& options, frmMain* window,
                   const EngineInputs& inputs, const EngineOutcome& run, const ResultFiles& files, GraphJobs& graphs,
                   RunSummary& summary) {
    const QString entry = project.List(i);
    const QString base = seriesStem(entry);
    const QString out = batchData().sOutputPath;
    if (window) addFileNodes(*window->trvMenu, entry, files.placed.files, files.placed.rows);
    if (!options.noGraphs) {
        const auto graphNodes = [window, entry, base, out] {
            if (window) addGraphNodes(*window->trvMenu, entry, base, out);
        };
        graphs.add(entry, graphRun(inputs, run.results, out), base, [&project, &summary, i, entry, graphNodes](bool written) {
            graphNodes();
            if (written || project.Completed(i) != 1) return;
            project.setCompleted(i, -1);
            appendErrorList({entry, modMakeGraphs::imagesLostNotice(), QString()});
            --summary.finished;
        });
    }
    // Only the first file that runs after the wizard asked keeps its final model.
    if (wbData().bSaveModel) {
        Check4Model(project, run.runSeriesName);
        wbData().bSaveModel = false;
    }
    if (!files.failures.isEmpty()) {
        // Reports that could not be placed leave the file not completed.
        appendErrorList({entry, files.failures.join(QStringLiteral("; ")), QString()});
        project.setError(i, 0);
        return false;
    }
    project.setCompleted(i, 1);
    project.setError(i, 0);
    removeIfPresent(out + base + QStringLiteral("err.html"));
    for (const QString& failure : saves.save(project)) report(failure);
    return true;
}

// The results of a file's engine run, left in `runFolder` (the application
// folder when empty), settled in one go: true when the file ran cleanly.
bool settleRun(cBatchFile& project, int i, ProjectSaves& saves, const RunOptions& options, frmMain* window,
               const EngineInputs& inputs, const EngineOutcome& run, const QString& runFolder, GraphJobs& graphs,
               RunSummary& summary) {
    ensureReportXml(batchData().sOutputPath);
    if (!ranCleanly(run)) {
        settleFailedRun(project, i, window, run, runFolder.isEmpty() ? QStringList() : gatherSummaries(runFolder));
        return false;
    }
    beginResults(project, i, window);
    const ResultFiles files = placeResults(project.List(i), project.BatchName, inputs, run, runFolder);
    return settleResults(project, i, saves, options, window, inputs, run, files, graphs, summary);
}

void endOfRun(cBatchFile& project, const QString& strBatchPath, ProjectSaves& saves, frmMain* window, bool noGraphs,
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
    // The last save is made here, after those of the files.
    for (const QString& failure : saves.finish()) report(failure);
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

// Files that run at once: how many, 1 when the run must go one file at a
// time (the final model the wizard asked for belongs to the first file that
// runs; the intervention rankings and the pooled coefficients merge each
// series with the earlier ones).
int filesAtOnce(const RunOptions& options, const cBatchFile& project, const FileRunFolders& folders) {
    if (options.filesAtOnce <= 1 || project.Size() < 2 || wbData().bSaveModel || summariesNeedOneAtATime()) return 1;
    if (!folders.usable()) {
        report(QStringLiteral("No run folder could be made for the files to run at once; they run one at a time."));
        return 1;
    }
    return options.filesAtOnce;
}

// The loop over the project's files, one at a time in the application folder
// or several at once, each in a run folder of its own; either way every file
// is settled in list order, so the run leaves the same files.
struct FileLoop {
    cBatchFile& project;
    ProjectSaves& saves;
    const RunOptions& options;
    int16_t seasonality;
    QStringList clashes;  // per file, why its reports may not be written
    frmMain* window;
    frmStatus* status;
    RunSummary& summary;

    void showTurn(int i) const {
        if (status) status->Text1->appendPlainText(QStringLiteral("%1 of %2: %3").arg(i + 1).arg(project.Size()).arg(project.List(i)));
    }
    WaitSettings waitSettings() const {
        // A project runs unattended: no window waits for a click after a file;
        // the status window's Cancel stops the run.
        WaitSettings wait;
        wait.headless = true;
        wait.stopWaitSeconds = options.stopWaitSeconds;
        wait.parent = window;
        return wait;
    }
    // Runs the steps of file i; an error of its handling goes to the error list.
    void settle(int i, const std::function<void()>& steps) {
        try {
            steps();
        } catch (const forms::RuntimeError& error) {
            // Nothing of a file whose handling failed reaches the engine or the next file.
            appendErrorList({project.List(i), QStringLiteral("Error #") + QString::number(error.number()) + QStringLiteral(": ") +
                                                   error.description(), QString()});
        }
    }

    // What the run does before it writes into the output folder; false when
    // the folder could not be emptied and the run is not to go on.
    bool emptyOutput() {
        if (options.emptyOutputFolder && !options.emptyOutputFolder()) {
            summary.notRun = true;
            return false;
        }
        QFile::remove(combinedTablePath(batchData().sOutputPath, projectStem(project.BatchName)));
        return true;
    }

    void runOneAtATime() {
        if (!emptyOutput()) return;
        // A file's images are drawn on the shared pool, where the raster
        // engine does not split each fill over further threads, each on a
        // thread of its own while the window thread waits for them, and are
        // settled before the next file.
        GraphJobs graphs(static_cast<int>(modMakeGraphs::GraphJob::kImages));
        for (int i = 0; i < project.Size(); ++i) {
            showTurn(i);
            settle(i, [&] {
                const FilePlan plan = checkFile(project, i, options, seasonality, clashes[i]);
                if (!settleChecks(project, i, plan, window)) return;
                const EngineOutcome run = runEngineOnce(plan.inputs, batchData().bCancel, waitSettings());
                if (run.end == EngineOutcome::End::Cancelled) summary.cancelled = true;
                else if (settleRun(project, i, saves, options, window, plan.inputs, run, QString(), graphs, summary)) ++summary.finished;
            });
            settle(i, [&] { graphs.settle(true); });
            if (summary.cancelled) break;
            deleteStaleWorkFiles(project.List(i));
        }
    }

    struct Ahead {
        FilePlan plan;
        QString folder;
        QString folderError;
        std::unique_ptr<EngineRun> run;
    };

    // A clean run whose files are being placed on the background step: the
    // file is settled once they are, before the next file's turn.
    struct Placing {
        int index = 0;
        EngineInputs inputs;
        EngineOutcome run;
        ResultFiles files;  // written by the step
    };

    void runAtOnce(int atOnce, const FileRunFolders& folders) {
        // The header validation writes into the output folder as it checks a file.
        bool outputEmptied = options.validateAsc;
        if (outputEmptied && !emptyOutput()) return;
        BatchData& d = batchData();
        const int size = project.Size();
        std::map<int, Ahead> ahead;
        int next = 0;
        int prepared = 0;
        const auto running = [&] {
            return std::count_if(ahead.begin(), ahead.end(), [](const auto& a) { return a.second.run && !a.second.run->ended(); });
        };
        // Checks the next files and starts their engines while fewer than
        // `atOnce` run; finished files wait for their turn, a bounded number.
        // The run folders of the files that start next are made meanwhile.
        const auto startMore = [&](int current) {
            while (next < size && !d.bCancel && running() < atOnce && next - current < 4 * atOnce) {
                for (; prepared < std::min(size, next + atOnce); ++prepared) folders.prepare(prepared);
                Ahead& a = ahead[next];
                showTurn(next);
                a.plan = checkFile(project, next, options, seasonality, clashes[next]);
                if (a.plan.runsEngine()) {
                    a.folder = folders.make(next, a.folderError);
                    if (!a.folder.isEmpty()) a.run = std::make_unique<EngineRun>(a.plan.inputs, a.folder);
                }
                ++next;
            }
        };
        GraphJobs graphs(atOnce);
        // Declared after the graphs: waited for before they go.
        BackgroundStep step;
        std::unique_ptr<Placing> placing;
        const auto settlePlaced = [&] {
            if (!placing) return;
            const int k = placing->index;
            settle(k, [&] {
                step.finish();
                if (settleResults(project, k, saves, options, window, placing->inputs, placing->run, placing->files, graphs, summary))
                    ++summary.finished;
            });
            folders.remove(k);
            placing.reset();
        };
        for (int i = 0; i < size; ++i) {
            startMore(i);
            // The first engines run while the output folder is emptied.
            if (!outputEmptied && !emptyOutput()) {
                for (auto& [index, a] : ahead)
                    if (a.run) a.run->outcome(true);
                break;
            }
            outputEmptied = true;
            // The engines that end while the previous file's results are placed are followed at once.
            while (!step.done() && !d.bCancel) {
                waitForAnEnd(ahead, &step);
                startMore(i);
            }
            settlePlaced();
            // Images drawn meanwhile are settled; the others go on being drawn
            // while this file is handled, their graph nodes finding their
            // file's node later.
            settle(i, [&] {
                graphs.settle(false);
                if (window) graphs.settleThrough(project.List(i));
            });
            if (next == i) {
                // A cancel came before the file was checked: its checks still
                // count, as when the cancel meets its engine run.
                showTurn(i);
                ahead[i].plan = checkFile(project, i, options, seasonality, clashes[i]);
                ++next;
            }
            Ahead& a = ahead[i];
            // Any server that ends meanwhile is followed at once by the next file's.
            while (a.run && !a.run->ended() && !d.bCancel) {
                waitForAnEnd(ahead);
                startMore(i);
            }
            if (d.bCancel) {
                stopAll(ahead);
                // The file under way is left as a cancel leaves it; the later ones as never run.
                summary.cancelled = true;
                settle(i, [&] {
                    if (settleChecks(project, i, a.plan, window) && !a.folder.isEmpty()) gatherSummaries(a.folder);
                });
                break;
            }
            settle(i, [&] {
                if (!settleChecks(project, i, a.plan, window)) return;
                if (!a.folderError.isEmpty()) throw forms::RuntimeError(kServerGoneCode, a.folderError);
                EngineOutcome run = a.run->outcome(false);
                if (!ranCleanly(run)) {
                    settleRun(project, i, saves, options, window, a.plan.inputs, run, a.folder, graphs, summary);
                    return;
                }
                // The file's results are placed on the background step while
                // the next engines start; the file is settled before the next one.
                ensureReportXml(batchData().sOutputPath);
                beginResults(project, i, window);
                placing = std::make_unique<Placing>(Placing{i, std::move(a.plan.inputs), std::move(run), {}});
                step.start([p = placing.get(), entry = project.List(i), name = project.BatchName, folder = a.folder] {
                    p->files = placeResults(entry, name, p->inputs, p->run, folder);
                });
            });
            deleteStaleWorkFiles(project.List(i));
            ahead.erase(i);
            if (!placing || placing->index != i) folders.remove(i);
        }
        settlePlaced();
        for (const auto& [index, unused] : ahead) folders.remove(index);
        folders.removeOnEveryCore();
        settle(size - 1, [&] { graphs.settle(true); });
    }

    // Waits until one of the running engines ends, or the background step
    // `step` is done; a cancel is seen within a fifth of a second.
    static void waitForAnEnd(const std::map<int, Ahead>& ahead, BackgroundStep* step = nullptr) {
        QEventLoop loop;
        QTimer::singleShot(200, &loop, &QEventLoop::quit);
        for (const auto& [index, a] : ahead)
            if (a.run && !a.run->ended()) a.run->whenEnded(&loop, [&loop] { loop.quit(); });
        if (step) step->setWaitingLoop(&loop);
        if (!step || !step->done()) loop.exec();
        if (step) step->setWaitingLoop(nullptr);
    }

    // Asks every running engine to stop and gives them the stop wait to end
    // their runs; the hosts still running then are ended.
    void stopAll(std::map<int, Ahead>& ahead) const {
        for (auto& [index, a] : ahead)
            if (a.run && !a.run->ended()) writeStopRequest(a.folder);
        QElapsedTimer sinceStop;
        sinceStop.start();
        for (auto& [index, a] : ahead) {
            if (!a.run) continue;
            while (!a.run->ended() && sinceStop.elapsed() <= qint64(options.stopWaitSeconds) * 1000) a.run->waitForEnd(200);
            a.run->outcome(true);
        }
    }
};

}  // namespace

// What the graph images draw of a run: the output series as the file gave
// it (the last series of the handed-in history) and the run's results.
modMakeGraphs::LastRun graphRun(const EngineInputs& in, const EngineResults& results, const QString& outputFolder) {
    modMakeGraphs::LastRun r;
    r.outputFolder = outputFolder;
    r.seasonality = std::max<int16_t>(1, in.prop(2));
    r.beginYear = in.prop(3);
    r.beginPeriod = in.prop(4);
    if (const std::optional<QDate> first = problemset::datePrefixDate(returnedSeriesName(in.names, in.prop(1)))) r.firstDate = *first;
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

int storedFilesAtOnce() {
    const int cores = std::clamp(QThread::idealThreadCount(), 1, 32767);
    try {
        const int stored = vxmain().objSetting().GetSettingInt(QStringLiteral("Batch"), QStringLiteral("FilesAtOnce"),
                                                               static_cast<int16_t>(cores));
        return std::max(1, stored);
    } catch (const forms::RuntimeError& error) {
        report(QStringLiteral("Error #") + QString::number(error.number()) + QStringLiteral(": ") + error.description());
        return cores;
    }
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
    // Declared before the run folders: a stop request ends the program once they are gone.
    const ProjectRunning running;
    const ProjectKind kindBefore = currentKind();
    const int16_t seasonality = project.Size() > 0 ? fixKind(project) : int16_t{0};
    if (window) {
        window->lblStatus->setVisible(true);
        window->trvMenu->clear();
    }
    project.AllComplete = 0;
    frmStatus* status = window && !d.bCommandLine ? &frmStatus::load(window) : nullptr;
    if (status) status->Text1->clear();
    ProjectSaves saves(strBatchPath);
    QStringList entries;
    for (int i = 0; i < project.Size(); ++i) entries << project.List(i);
    FileLoop loop{project, saves, options, seasonality, reportNameClashes(entries, projectStem(project.BatchName)), window, status, summary};
    FileRunFolders folders;
    const int atOnce = filesAtOnce(options, project, folders);
    if (atOnce > 1) loop.runAtOnce(atOnce, folders);
    else loop.runOneAtATime();
    if (summary.notRun) {
        // As if the run had not begun.
        if (kindBefore == ProjectKind::NotFixed) clearKind();
        if (status) frmStatus::unload();
        return summary;
    }
    if (summary.cancelled) {
        tellUser(QStringLiteral("Operation Canceled by user"), 0, QStringLiteral("Veltrix RunEngine Call"));
        clearKind();
        // The cancel ended the run, not the program.
        vxmain().bExit = false;
    }
    endOfRun(project, strBatchPath, saves, window, options.noGraphs, summary);
    return summary;
}

}  // namespace batchrun
