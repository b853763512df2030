/*
 * Closes a project and ends the program, and keeps the ASCBACKUP copies that let a project's files
 * be put back. takeBackups copies the project's files aside; restoreBackups later moves the copies
 * back or drops those whose file has changed. Closing has a fixed order: adjusted files are
 * settled, an edited project is saved, backups are restored, and only then is ctrlBatch released.
 * exitSteps wraps that sequence for both File > Exit and the window's close event.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSplitter>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeWidget>

#include "batch/batch_data.h"
#include "batch/main/backup_folders.h"
#include "batch/addseries/frmAdjSeries.h"
#include "batch/main/frmMain.h"
#include "batch/messages.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"

namespace {

const QString kAsc = QStringLiteral("asc");

// Compares the whole contents byte by byte. A file that cannot be opened makes the result false,
// the same as a difference.
bool sameContent(const QString& a, const QString& b) {
    QFile fa(a), fb(b);
    return fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly) && fa.readAll() == fb.readAll();
}

}  // namespace

void frmMain::settleAdjustedFiles() {
    clSeriesProperties& properties = vxmain().objSeriesProperties();
    if (properties.Dirty) {
        // `project` is a borrowed pointer into ctrlBatch, set afresh before the dialog shows
        // because another project may be open by now; it is null when none is.
        adjSeries().project = ctrlBatch.get();
        forms::showModal(adjSeries());
    }
    // Cleared whatever the dialog's outcome, so a later close or exit does not ask again about the
    // same changes.
    properties.Dirty = false;
}

// True means the old copies went back to the project folder and the backup folder may be filled
// anew; false means nothing was touched. The caller makes sure there is at least one old copy to
// name in the question.
bool frmMain::restoreStaleBackups(const QString& backup) {
    const QStringList stale = filesEndingIn(backup, kAsc);
    const int answer = tellUser(
        QStringLiteral("The folder ") + backup +
            QStringLiteral(" still holds backup copies from an earlier session: ") + stale.join(QStringLiteral(", ")) +
            QStringLiteral("\r\n\r\nPut them back into ") + ctrlBatch->InDirectory() +
            QStringLiteral(" before the project opens? With No they are kept as they are."),
        forms::vbYesNo + forms::vbQuestion, QStringLiteral("Backups Found"));
    if (answer != forms::vbYes) return false;
    for (const QString& name : stale) moveReplacing(backup + name, ctrlBatch->InDirectory() + name);
    return true;
}

void frmMain::takeBackups() {
    const cBatchFile& project = *ctrlBatch;
    QString backup = findSubfolder(project.InDirectory(), QStringLiteral("ASCBACKUP"));
    // Copies left by an earlier session may be the only originals of adjusted
    // files: they are never deleted unasked.
    bool replace = true;
    // A folder made just now cannot hold old copies, so the question is asked only for one that
    // was already there.
    if (backup.isEmpty())
        backup = ensureSubfolder(project.InDirectory(), QStringLiteral("ASCBACKUP"));
    else if (!filesEndingIn(backup, kAsc).isEmpty())
        replace = restoreStaleBackups(backup);
    for (int i = 0; i < project.Size(); ++i) {
        const QString name = project.List(i);
        const QString source = project.InDirectory() + name;
        // A listed file that is missing on disk is passed over; copying it would raise an error
        // and stop the backup of the rest.
        if (!QFileInfo(source).isFile()) continue;
        // Example: ASCBACKUP holds a.asc and the project lists a.asc and b.asc. After No, a.asc
        // keeps its old copy and only b.asc is copied; after Yes, a.asc is moved back first and
        // then both are copied.
        if (!replace && QFileInfo::exists(backup + name)) continue;
        copyReplacing(source, backup + name);
    }
}

void frmMain::restoreBackups() {
    const QString in = ctrlBatch->InDirectory();
    const QString backup = findSubfolder(in, QStringLiteral("ASCBACKUP"));
    if (backup.isEmpty()) return;
    Trace(vxmain().sModuleName, vxmain().sProcName, QStringLiteral(" copy any ASC files in \\ASCBACKUP TO Indirectory"));
    for (const QString& name : filesEndingIn(backup, kAsc)) {
        const QString target = in + name;
        // A file the user changed and kept stays as it is.
        if (QFileInfo(target).isFile() && !sameContent(target, backup + name)) {
            Trace(vxmain().sModuleName, vxmain().sProcName, QStringLiteral("kept ") + target);
            // The copy has to go, or takeBackups would find it at the next opening and offer to
            // put it back over the changed file.
            if (!QFile::remove(backup + name)) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
            continue;
        }
        // Reached when the file equals its copy or is missing, so a file deleted during the
        // session comes back. Moving rather than copying also empties the backup folder.
        moveReplacing(backup + name, target);
    }
}

void frmMain::mnuFileClose_Click() {
    if (!ctrlBatch) return;
    settleAdjustedFiles();
    if (blnEdited) {
        const int answer = tellUser(QStringLiteral("Would you like to save \"") + ctrlBatch->BatchName + QStringLiteral("\"?"),
                                    forms::vbYesNo);
        // The flag is cleared for either answer: No drops the changes to the file list for good.
        blnEdited = false;
        if (answer == forms::vbYes) ctrlBatch->Build(strBatchDir + ctrlBatch->BatchName);
    }
    // Must come before ctrlBatch.reset(), since the folder to restore into is read from the
    // project.
    restoreBackups();
    ctrlBatch.reset();
    SSSplitter1->hide();
    brsReport->hide();
    trvMenu->hide();
    spdData->hide();
    lblStatus->hide();
    lblStatus->clear();
    mnuFileClose->setEnabled(false);
}

void frmMain::exitSteps() {
    MainModule& m = vxmain();
    m.setContext(QStringLiteral("frmMain"), QStringLiteral("mnuFileExit_Click"));
    try {
        Trace(m.sModuleName, m.sProcName, QStringLiteral(" If dirty show frmAdjSeries "));
        settleAdjustedFiles();
        Trace(m.sModuleName, m.sProcName, QStringLiteral("Determine if any zmt files in \\ZMTBACKUP "));
        // Done ahead of the project's closing, so the trigger files are already back if that
        // raises an error.
        restoreTriggerFiles();
        Trace(m.sModuleName, m.sProcName, QStringLiteral(" Determine if ctrlBatch is empty/in use "));
        if (ctrlBatch) mnuFileClose_Click();
        Trace(m.sModuleName, m.sProcName, QStringLiteral(" close all open forms "));
        // Set before the other windows close, because their close handling looks at it.
        bEnding = true;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != this && window->isVisible()) window->close();
        Trace(m.sModuleName, m.sProcName, QStringLiteral("Exiting:"));
    } catch (const forms::RuntimeError& error) {
        Trace(m.sModuleName, m.sProcName,
              QStringLiteral("Error #") + QString::number(error.number()) + QStringLiteral(": ") + error.description() +
                  m.sErrorTitle);
        reportError(error);
        // Passed on so that the caller decides: File > Exit keeps the program running, while
        // closeEvent closes the window regardless.
        throw;
    }
}

void frmMain::mnuFileExit_Click() {
    try {
        exitSteps();
    } catch (const forms::RuntimeError&) {
        return;  // reported; the program keeps running
    }
    close();
}
