/*
 * Starts a new project and opens the dialog that edits a project's file list. Both handlers work
 * on the project in ctrlBatch and the shared flags in batchData(). Starting anew first clears the
 * mode flags, the report tree and leftover files; editing first asks for a project when none is
 * open.
 */
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QSplitter>
#include <QTreeWidget>

#include "batch/batch_data.h"
#include "batch/dialogs/frmASCLoc.h"
#include "batch/dialogs/frmEdit.h"
#include "batch/main/backup_folders.h"
#include "batch/main/frmMain.h"
#include "batch/messages.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"

void frmMain::mnuFileNew_Click() {
    BatchData& d = batchData();
    try {
        const QString aggBackup = findSubfolder(forms::App().Path, QStringLiteral("AGGBACKUP"));
        if (!aggBackup.isEmpty()) deleteFiles(aggBackup, filesEndingIn(aggBackup, QStringLiteral("asc")));
        settleAdjustedFiles();
        deleteAppFile(QStringLiteral("Processing Errors.Err"));
        d.bPoolMode = d.bAggMode = d.bAggParentForecasts = d.bAggParentAsc = false;
        trvMenu->clear();
        deleteAppFile(QStringLiteral("Process Errors.Err"));
        if (ctrlBatch) mnuFileClose_Click();
        deleteAppFile(QStringLiteral("ENGINE.GO"));
        deleteAppFile(QStringLiteral("STARTMOD.123"));
    } catch (const forms::RuntimeError& error) {
        reportError(error);
        return;
    }
    // Reached only when the clean-up above threw no RuntimeError; after one, no new project is
    // made.
    ctrlBatch = std::make_unique<cBatchFile>();
    vxmain().bExit = false;
    ascLoc().show();
    d.bAggDone = d.bPoolDone = false;
}

void frmMain::mnuBatchEdit_Click() {
    if (!ctrlBatch) mnuFileOpen_Click();
    // A cancelled file dialog does not throw, so ctrlBatch has to be tested again here.
    if (!ctrlBatch) return;
    SSSplitter1->hide();
    frmEdit& dialog = edit();
    const cBatchFile& project = *ctrlBatch;
    dialog.lblDirectory->setText(QStringLiteral("Now looking in directory: ") + project.InDirectory());
    dialog.picker->clear();
    for (const QString& name : problemSetFiles(project.InDirectory())) dialog.picker->addToRoster(name);
    // A name belongs in one list at a time: with a, b and c in the folder and b in the project,
    // the roster keeps a and c.
    for (int i = 0; i < project.Size(); ++i) dialog.picker->dropFromRoster(project.List(i));
    for (int i = 0; i < project.Size(); ++i) dialog.picker->addToChosen(project.List(i));
    dialog.chkAddAll->setEnabled(true);
    QCoreApplication::processEvents();
    forms::showModal(dialog);
}
