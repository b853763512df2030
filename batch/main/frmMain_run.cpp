// Batch > Run Project and the run of the open project.
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeWidget>

#include "batch/batch_data.h"
#include "batch/main/backup_folders.h"
#include "batch/main/frmMain.h"
#include "batch/messages.h"
#include "batch/run/asc_checks.h"
#include "batch/run/error_list.h"
#include "batch/run/final_model.h"
#include "batch/run/run_driver.h"
#include "batch/startup/batch_startup.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "common/wizard/frmWizard1.h"
#include "common/wizard/wizard_results.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"

batchrun::RunSummary frmMain::RunEngine(const QString& strBatchPath, std::function<bool()> emptyOutputFolder) {
    if (!ctrlBatch) return {};
    batchrun::RunOptions options;
    options.emptyOutputFolder = std::move(emptyOutputFolder);
    options.noGraphs = bNOGRAPHS;
    options.validateAsc = bValidateAsc;
    options.filesAtOnce = batchrun::storedFilesAtOnce();
    // The wizard's objective, when it chose one; a command-line run shows no wizard.
    options.choice.cannedModelType = wizardResults().iCannedModelType;
    options.choice.identifyOnlyObjective = wizardResults().iIdentifyOnlyObjective;
    const batchrun::RunSummary summary = batchrun::runProject(*ctrlBatch, strBatchPath, options, this);
    if (summary.refusedAsWhole || summary.notRun) {
        setRunMenus(false);
        return summary;
    }
    if (summary.finished > 0) {
        SSSplitter1->show();
        trvMenu->show();
    }
    // The run wrote the report page: its tree can be asked for again without opening the project anew.
    if (ctrlBatch) showPreviousReportsItem();
    return summary;
}

void frmMain::setRunMenus(bool running) {
    // Help too: its windows would hold the run's waiting loop inside theirs.
    for (QAction* a : {mnufile->menuAction(), mnuBatch->menuAction(), mnuPreferences->menuAction(), mnu_Select_Generated_Series, mnu_Agg,
                       mnu_help->menuAction()})
        a->setEnabled(!running);
    mnu_Adjust_ASCfiles->setEnabled(false);
    // No pooling run may start inside a run.
    Mnu_Pool->setEnabled(!running);
}

void frmMain::hideReportPanes() {
    for (QWidget* pane : std::initializer_list<QWidget*>{SSSplitter1, brsReport, trvMenu}) pane->hide();
}

bool frmMain::showRulesWizard(const QString& problemSet, RulesPreset preset) {
    MainModule& m = vxmain();
    BatchData& d = batchData();
    const batchrun::HeaderValues first =
        batchrun::firstHeader(batchrun::readAscLines(problemSet.isEmpty() ? ctrlBatch->InDirectory() + ctrlBatch->List(0) : problemSet));
    // The wizard reads the problem set it sets the rules for where the workbench keeps it.
    WorkbenchData& w = wbData();
    for (std::size_t k = 0; k < first.objectives.size(); ++k) w.iObjectives(k + 1) = first.objectives[k];
    for (std::size_t k = 0; k < first.dataProp.size(); ++k) w.DataProp(k + 1) = first.dataProp[k];
    w.iDataTypes = tamberly::Vec1<int16_t>(150);
    for (std::size_t k = 0; k < first.types.size(); ++k) w.iDataTypes(k + 1) = first.types[k];
    const int16_t series = first.dataProp[0];
    clSeriesProperties& p = m.objSeriesProperties();
    p.setNumberOfSeries(series);
    p.setSeasonality(first.dataProp[1]);
    p.NumberOfForecasts = first.dataProp[7];
    d.bAggDone = series == 1;
    d.bPoolDone = series != 1;

    // The project's stored models and archived rules carry the project's name.
    const QString base = batchrun::projectBase(ctrlBatch->BatchName);
    w.sOutputSeries = base;
    wizardResults().sModelFolder = ctrlBatch->InDirectory();
    WizardGrid grid;
    grid.outputName = base;
    grid.inputHidden.assign(static_cast<std::size_t>(std::max(0, series - 1)), false);
    grid.inputNames = first.names.mid(0, std::max(0, series - 1));
    // A project's stored models are listed as they are found, and its pages keep the batch program's rules.
    grid.batchProgram = true;
    grid.batchRun = preset == RulesPreset::Pooling ? WizardGrid::BatchRun::Pooling
                    : preset == RulesPreset::AsLoaded ? WizardGrid::BatchRun::Project
                                                      : WizardGrid::BatchRun::Aggregation;
    grid.notrendAtStart = d.bNoTrend;
    m.bExit = false;
    wizardResults().bWizardCancelled = false;
    // A window hidden at Finish comes back as it was left, without loading again.
    const QString showing = QString::number(static_cast<int>(preset)) + QLatin1Char('|') + ctrlBatch->BatchName + QLatin1Char('|') + problemSet;
    if (keptRules_ && keptRulesFor_ != showing) {
        delete keptRules_;
        keptRules_ = nullptr;
    }
    frmWizard1* wizard = keptRules_ ? keptRules_ : new frmWizard1(grid, this);
    if (!keptRules_) {
        wizard->Form_Load();
        presetRulesWizard(*wizard, preset);
    }
    forms::showModal(*wizard);
    keptRules_ = wizard->keptAtFinish() ? wizard : nullptr;
    keptRulesFor_ = showing;
    if (!keptRules_) delete wizard;
    if (!m.bExit && !wizardResults().bWizardCancelled) return true;
    d.bAggDone = d.bPoolDone = false;
    return false;
}

// What every run of the project does first: the project open, the last
// run's error lists gone, the output folder there, unsaved edits confirmed.
// False when the run is not to go on.
bool frmMain::prepareProjectRun() {
    if (!ctrlBatch) mnuFileOpen_Click();
    if (!ctrlBatch) return false;
    QFile::remove(forms::appFile(QStringLiteral("Processing Errors.Err")));
    QFile::remove(batchrun::errorListPath());
    SSSplitter1->hide();
    try {
        batchData().sOutputPath = ensureSubfolder(ctrlBatch->OutDirectory(), QStringLiteral("OUTPUT"));
    } catch (const forms::RuntimeError& error) {
        reportError(error);
        return false;
    }
    QDir::setCurrent(forms::App().Path);
    if (blnEdited) {
        const int answer = tellUser(QStringLiteral("Running will automatically overwrite changes made to \"") + ctrlBatch->BatchName +
                                        QStringLiteral("\".  Continue?"),
                                    forms::vbYesNo);
        if (answer != forms::vbYes) return false;
        blnEdited = false;
    }
    return true;
}

void frmMain::mnuBatchRun_Click() {
    MainModule& m = vxmain();
    BatchData& d = batchData();
    if (!prepareProjectRun()) return;
    if (!d.bAggDone && !d.bPoolDone && !showRulesWizard()) return;
    WizardResults& r = wizardResults();
    if ((!r.sPendingFile.isEmpty() && !r.bModelWithRules) || m.bExit) r.sPendingFile.clear();
    else d.bCancel = false;
    setRunMenus(true);
    CleanupReports(m.colReportFiles);
    // Only the folder this run writes is emptied; the run goes on when it cannot be.
    RunEngine(ctrlBatch->OutDirectory() + ctrlBatch->BatchName, [this] {
        try {
            ClearOutputFolder();
        } catch (const forms::RuntimeError& error) {
            reportError(error);
        }
        return true;
    });
    if (m.bExit) close();
    CleanupReports(m.colReportFiles);
}
