/*
 * Opens a project file, picked in a dialog or from the recent list, and readies the window for it.
 * The recent list hands its path over in sPendingProject, and both ways then run through
 * openProject, which returns early at the first thing that stops it. On the way it fills the input
 * and output paths in batchData(), which the report and run code read later. Checks on the series
 * files come before the backups, and the output folder is settled before the search for an earlier
 * report page.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTreeWidget>

#include "batch/batch_data.h"
#include "batch/main/backup_folders.h"
#include "batch/main/frmMain.h"
#include "batch/messages.h"
#include "common/foundation/Mru.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "platform/forms/file_dialog.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"

namespace {

const QString kModule = QStringLiteral("frmMain");
const QString kProc = QStringLiteral("mnuFileOpen_Click");
// Passing the limit brings a message at the end of openProject but does not close the project:
// 2500 files pass silently, 2501 bring the message.
constexpr int kFileLimit = 2500;

void trace(const QString& text) { Trace(kModule, kProc, text); }

void clearSetUpFlags() {
    BatchData& d = batchData();
    d.bPoolMode = d.bAggMode = d.bAggParentForecasts = d.bAggParentAsc = false;
}

}  // namespace

void frmMain::Recent_Click(int index) {
    QFile::remove(forms::appFile(QStringLiteral("DATE.ZMT")));
    clearSetUpFlags();
    trvMenu->clear();
    vxmain().bExit = false;
    // A menu text writes a literal ampersand as two, so "R&&D.xml" has to become "R&D.xml" before
    // it can serve as a path. The index counts from 1, the array from 0.
    sPendingProject = Recent[index - 1]->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
    mnuFileOpen_Click();
}

void frmMain::mnuFileOpen_Click() {
    vxmain().setContext(kModule, kProc);
    try {
        // An early return inside openProject is not an error and ends here quietly; only a thrown
        // RuntimeError is traced and reported.
        openProject();
    } catch (const forms::RuntimeError& error) {
        trace(QStringLiteral("Error #") + QString::number(error.number()) + QStringLiteral(": ") + error.description());
        reportError(error);
    }
}

void frmMain::openProject() {
    BatchData& d = batchData();
    trace(QStringLiteral("Enter mnuFileOpen_Click"));
    settleAdjustedFiles();
    QFile::remove(forms::appFile(QStringLiteral("Processing Errors.Err")));
    clearSetUpFlags();
    trvMenu->clear();
    QFile::remove(forms::appFile(QStringLiteral("Process Errors.Err")));

    QString path;
    // With the dialog, the open project is closed only after a file is accepted, so Cancel keeps
    // it, though its tree and mode flags are already cleared. A pending path is used once: left in
    // place, it would make the next File Open skip the dialog.
    if (sPendingProject.isEmpty()) {
        forms::FileDialogRequest request;
        request.title = QStringLiteral("Open Project");
        request.filter = QStringLiteral("XML files (*.xml)|*.xml");
        request.initDir = strBatchDir;
        const forms::FileDialogAnswer answer = forms::showFileDialog(request);
        if (!answer.accepted) return;
        path = answer.fileName;
        if (ctrlBatch) mnuFileClose_Click();
    } else {
        if (ctrlBatch) mnuFileClose_Click();
        path = sPendingProject.trimmed();
        sPendingProject.clear();
    }

    if (!QFileInfo(path).isFile()) {
        tellUser(QStringLiteral("FYI! ") + path +
                 QStringLiteral("does not exist. We will discontinue processing. \r\n\r\nYou may select to open another file."));
        return;
    }
    const QString fullPath = QFileInfo(path).absoluteFilePath();
    // Keeps the trailing slash: "/data/jobs/p.xml" gives "/data/jobs/". The next dialog starts in
    // this folder.
    strBatchDir = fullPath.left(fullPath.lastIndexOf(QLatin1Char('/')) + 1);
    trace(QStringLiteral("mnuFileOpen_Click strFileName = ") + fullPath);

    ctrlBatch = std::make_unique<cBatchFile>();
    ctrlBatch->Load(fullPath);
    if (!d.bBatchLoaded) return;
    cBatchFile& project = *ctrlBatch;

    // The files are looked for where the project says they are, the folder
    // its backups and runs use too.
    d.sInputPath = project.InDirectory();
    QStringList missing;
    for (int i = 0; i < project.Size(); ++i)
        if (!QFileInfo(project.InDirectory() + project.List(i)).isFile()) missing << project.List(i);
    const QString list = missing.join(QStringLiteral(", "));
    // The size test keeps an empty project out of this branch, since 0 missing of 0 files would
    // otherwise count as all missing. Returning here also leaves out the backups and the recent
    // list.
    if (project.Size() > 0 && missing.size() == project.Size()) {
        tellUser(QStringLiteral("Warning! None of following file(s) were found: ") + list +
                 QStringLiteral("\r\n\r\nYou may exit the program and place these files in ") + project.InDirectory() +
                 QStringLiteral("; or you may select to open another file."));
        mnuBatchPrevReports->setEnabled(false);
        mnuBatchPrevReports->setVisible(false);
        mnuBatch->menuAction()->setEnabled(false);
        for (QAction* a : {mnu_Adjust_ASCfiles, mnuPreferences->menuAction(), mnu_Select_Generated_Series, mnu_Agg, Mnu_Pool})
            a->setEnabled(false);
        return;
    }
    if (!missing.isEmpty()) {
        tellUser(QStringLiteral("Warning!  The following file(s) weren't found: ") + list +
                 QStringLiteral(".\r\n\r\nYou may exit the program and place these files in ") + project.InDirectory() +
                 QStringLiteral("; or you may use Batch\\Edit to delete/replace the missing files"));
        mnuBatchPrevReports->setEnabled(false);
    }
    enableProjectMenus(missing.isEmpty());

    showStatus(QStringLiteral("File ") + project.InDirectory() + project.BatchName + QStringLiteral(" opened."));

    takeBackups();
    const QString aggBackup = findSubfolder(forms::App().Path, QStringLiteral("AGGBACKUP"));
    if (!aggBackup.isEmpty()) deleteFiles(aggBackup, filesEndingIn(aggBackup, QStringLiteral("asc")));

    // Saved only now, so a path that is no file, or a project with none of its files present, does
    // not enter the recent list through this call.
    Mru::SaveRecent(fullPath, true);
    loadRecentMenu();

    if (!QFileInfo(project.OutDirectory()).isDir()) {
        tellUser(QStringLiteral("The output directory, ") + project.OutDirectory() +
                 QStringLiteral(", does not exist. We will discontinue processing."));
        mnuFileClose_Click();
        return;
    }
    // Has to come before showPreviousReportsItem, which looks for the report page under
    // sOutputPath.
    d.sOutputPath = ensureSubfolder(project.OutDirectory(), QStringLiteral("OUTPUT"));
    QDir::setCurrent(forms::App().Path);
    for (const char* name : {"ENGINE.GO", "STARTMOD.123"}) deleteAppFile(QLatin1String(name));

    showPreviousReportsItem();
    mnuFileClose->setEnabled(true);
    // While both are false, mnuBatchRun_Click shows the rules wizard before it runs the project.
    d.bAggDone = d.bPoolDone = false;
    trace(QStringLiteral("Exit mnuFileOpen_Click"));

    if (project.Size() > kFileLimit)
        tellUser(project.InDirectory() + project.BatchName + QStringLiteral(" contains ") + QString::number(project.Size()) +
                     QStringLiteral(" asc files. The allowable limit of asc files in a xml is ") +
                     QString::number(kFileLimit) +
                     QStringLiteral(". Use \"Bstch\\Edit\" to delete the excess asc files; or make a new xml file.\r\n\r\n"),
                 forms::vbOKOnly, QStringLiteral("FYI"));
}

void frmMain::showPreviousReportsItem() {
    QString pageName = ctrlBatch->BatchName;
    // The page is named after the project: "Sales.XML" loses its last 4 characters and gives
    // "Sales.html" in the output folder. RunEngine calls this method too, once a run may have
    // written the page. ctrlBatch must be set.
    if (pageName.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive)) pageName.chop(4);
    const bool pageExists = QFileInfo(batchData().sOutputPath + pageName + QStringLiteral(".html")).isFile();
    mnuBatchPrevReports->setEnabled(pageExists);
    mnuBatchPrevReports->setVisible(pageExists);
}
