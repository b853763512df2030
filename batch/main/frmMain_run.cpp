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
#include "batch/run/error_list.h"
#include "batch/run/run_driver.h"
#include "batch/startup/batch_startup.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"

int frmMain::RunEngine(const QString& strBatchPath) {
    if (!ctrlBatch) return 0;
    batchrun::RunOptions options;
    options.noGraphs = bNOGRAPHS;
    options.validateAsc = bValidateAsc;
    const batchrun::RunSummary summary = batchrun::runProject(*ctrlBatch, strBatchPath, options, this);
    if (summary.refusedAsWhole) {
        setRunMenus(false);
        return summary.files;
    }
    if (summary.finished > 0) {
        SSSplitter1->show();
        trvMenu->show();
    }
    return summary.failed();
}

void frmMain::setRunMenus(bool running) {
    for (QAction* a : {mnufile->menuAction(), mnuBatch->menuAction(), mnuPreferences->menuAction(), mnu_Select_Generated_Series, mnu_Agg})
        a->setEnabled(!running);
    mnu_Adjust_ASCfiles->setEnabled(false);
    if (!running) Mnu_Pool->setEnabled(true);
}

void frmMain::mnuBatchRun_Click() {
    MainModule& m = vxmain();
    BatchData& d = batchData();
    if (!ctrlBatch) mnuFileOpen_Click();
    if (!ctrlBatch) return;
    QFile::remove(forms::appFile(QStringLiteral("Processing Errors.Err")));
    QFile::remove(batchrun::errorListPath());
    SSSplitter1->hide();
    try {
        d.sOutputPath = ensureSubfolder(ctrlBatch->OutDirectory(), QStringLiteral("OUTPUT"));
    } catch (const forms::RuntimeError& error) {
        reportError(error);
        return;
    }
    QDir::setCurrent(forms::App().Path);
    if (blnEdited) {
        const int answer = tellUser(QStringLiteral("Running will automatically overwrite changes made to \"") + ctrlBatch->BatchName +
                                        QStringLiteral("\".  Continue?"),
                                    forms::vbYesNo);
        if (answer != forms::vbYes) return;
        blnEdited = false;
    }
    // The modelling-rules wizard of a batch run comes with the rules issue; the run uses the rules as they stand.
    logLine(QStringLiteral(" FRMWIZARD1 IS NOT AVAILABLE IN THIS BUILD"));
    setRunMenus(true);
    CleanupReports(m.colReportFiles);
    // Only the folder this run writes is emptied.
    try {
        ClearOutputFolder();
    } catch (const forms::RuntimeError& error) {
        reportError(error);
    }
    RunEngine(ctrlBatch->OutDirectory() + ctrlBatch->BatchName);
    if (m.bExit) close();
    CleanupReports(m.colReportFiles);
}
