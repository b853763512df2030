/*
 * Starts the program: it settles the folder to work in, clears old report files, and then either
 * runs a batch file to its end or opens the main window. Main returns an exit status when the
 * program is to end, and no value when the window stays open. CleanupReports has no result of its
 * own: it signals failure through the shared bExit flag, which Main tests after the splash window.
 * The work folder has to be settled first, because the log, the output folder and the current
 * folder all follow from it.
 */
#include "batch/startup/batch_startup.h"

#include <QFileInfo>

#include <QDir>
#include <QFile>
#include <cstdio>

#include "batch/batch_data.h"
#include "batch/main/backup_folders.h"
#include "batch/main/frmMain.h"
#include "batch/messages.h"
#include "batch/startup/command_line.h"
#include "batch/startup/work_folder.h"
#include "common/foundation/Log.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/frmSecurity.h"
#include "common/foundation/frmTamberlySplash.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/window_services.h"
#include "platform/sys/file_lookup.h"

namespace {

const QString kModule = QStringLiteral("vxmain");
const QString kProc = QStringLiteral("Main");

void trace(const QString& text) { Trace(kModule, kProc, text); }

}  // namespace

QStringList startupReportFiles() {
    return {QStringLiteral("killfree.zmt"),  QStringLiteral("engine.zmt"),      QStringLiteral("levelrpt.csv"),
            QStringLiteral("pulserpt.csv"),  QStringLiteral("earlysig.csv"),    QStringLiteral("earlysig.dpr"),
            QStringLiteral("fore-mon.csv"),  QStringLiteral("fitted.csv"),      QStringLiteral("forecast.csv"),
            QStringLiteral("residualacf.csv"), QStringLiteral("equation.csv"),  QStringLiteral("summape.txt"),
            QStringLiteral("mapecomp.csv"),  QStringLiteral("trendrpt.csv"),    QStringLiteral("poolcoef.csv"),
            QStringLiteral("parchrpt.csv"),  QStringLiteral("varchrpt.csv")};
}

// Clears bExit first and sets it at the first file that access rights protect; the files behind
// that one are then left alone. It also changes the error context, which Main sets again after the
// call.
void CleanupReports(const QStringList& files) {
    MainModule& m = vxmain();
    m.bExit = false;
    m.setContext(kModule, QStringLiteral("CleanupReports"));
    for (const QString& name : files) {
        // Only a denied removal counts as a failure, so a file that does not exist passes.
        if (sys::removeFile(forms::appFile(name)) != sys::RemoveResult::AccessDenied) continue;
        const forms::RuntimeError error(forms::ERR_PATH_FILE_ACCESS);
        tellUser(QStringLiteral("Error ") + QString::number(error.number()) + QStringLiteral(": ") + error.description() +
                     QStringLiteral("\r\n") + name +
                     QStringLiteral("could not be deleted. It may be Read-Only. Please check attibutes. This file must be "
                                    "deleted before you can select the Process\\Run option."),
                 0, m.sErrorTitle);
        m.bExit = true;
        return;
    }
}

std::optional<int> Main(const QStringList& arguments) {
    MainModule& m = vxmain();
    BatchData& d = batchData();
    BatchCommandLine line = parseCommandLine(arguments);
    // Named from where the program started: the run works in the application folder.
    if (!line.file.isEmpty()) line.file = QFileInfo(line.file).absoluteFilePath();
    // Answered before any folder or shared state is touched, so asking for help works even where
    // the program cannot write.
    if (line.help) {
        fputs(usageText().toLocal8Bit().constData(), stdout);
        return kExitFinished;
    }
    // A file among the arguments is what makes this an unattended run; switches alone still open
    // the window.
    d.bCommandLine = !line.file.isEmpty();
    d.exitStatus = 0;
    m.setContext(kModule, kProc);
    frmTamberlySplash* splash = nullptr;
    frmMain* window = nullptr;
    // Captures the pointers by reference, so it closes whichever windows exist at the time of the
    // call and can be used before either is created.
    auto unloadWindows = [&] {
        if (splash) splash->close();
        if (window) window->close();
    };
    // Keeps a status that the run has already set and otherwise gives 1, so a failed start does
    // not report 0.
    auto failed = [&d] { return d.exitStatus != 0 ? d.exitStatus : 1; };

    // A read-only installation works in the per-user folder; with no folder
    // to write in, nothing can run.
    QString unwritable;
    const QString work = workFolderFor(forms::App().Path, unwritable);
    if (work.isEmpty()) {
        if (d.bCommandLine) {
            tellUser(QStringLiteral("The program cannot write its working files in ") + forms::App().Path + QStringLiteral(": ") +
                     unwritable + QLatin1Char('.'));
        } else if (!FileExists(forms::appFile(QStringLiteral("REMINDERFYI.NRD")))) {
            frmSecurity notice;
            forms::showModal(notice);
        }
        return kExitNotRun;
    }
    // The log, the output folder and the later current folder are built from this path, so it has
    // to change before them.
    forms::App().Path = work;

    try {
        m.bTrace = line.has(QStringLiteral("/L"));
        if (m.bTrace) {
            // Created before the first trace call below.
            m.objLog().CreateFile(forms::App().Path, QStringLiteral("velx"));
            m.objLog().WriteHeader();
        }
        const QString groups = forms::appFile(QStringLiteral("GROUPLST.ZMT"));
        // A denied removal here throws and goes to the catch block, whereas CleanupReports shows
        // its own message and sets bExit.
        if (sys::removeFile(groups) == sys::RemoveResult::AccessDenied) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
        CleanupReports(startupReportFiles());
        d.dMissingValue = 99999999999.0;
        m.setContext(kModule, kProc);

        // The splash belongs to a plain start: any argument, even a lone switch, suppresses it.
        if (arguments.join(QString()).trimmed().isEmpty()) {
            splash = new frmTamberlySplash;
            splash->setAttribute(Qt::WA_DeleteOnClose);
            splash->show();
            // The event loop is not running yet, so pending events are handled here to let the
            // splash appear during the load.
            forms::DoEvents();
            splash->repaint();
        }
        trace(QStringLiteral("Enter: vxmain, Main"));
        // Set by CleanupReports, which has already told the user why; with no status set so far,
        // `failed` gives 1.
        if (m.bExit) {
            unloadWindows();
            return failed();
        }

        d.sOutputPath = ensureSubfolder(forms::App().Path, QStringLiteral("OUTPUT"));
        trace(QStringLiteral(" load frmMain"));
        window = new frmMain(line);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // With a file on the command line the whole batch run takes place inside this call, and
        // its result is in exitStatus afterwards.
        window->Form_Load();
        if (d.bCommandLine) {
            // The run ended in the load step; the window was never shown.
            unloadWindows();
            return d.exitStatus;
        }
        // The load step can refuse to go on by setting bExit without showing the window.
        if (!window->isVisible() && m.bExit) return failed();
        window->showMaximized();
        QDir::setCurrent(forms::App().Path);

        trace(QStringLiteral(" check for the engine library"));
        // resolvePath is applied to the name before the test. The check comes after the window is
        // shown, so it must be closed again before leaving.
        if (!QFile::exists(sys::resolvePath(forms::appFile(QStringLiteral("libtamberly.so"))))) {
            tellUser(QStringLiteral("libtamberly.so a required library is Missing\r\nThe program will now exit."),
                     forms::vbOKCancel, QStringLiteral("Veltrix Main Error"));
            unloadWindows();
            return 1;
        }
        // Called just while the page is missing from the application folder; later starts find the
        // file and skip this.
        if (!FileExists(forms::appFile(QStringLiteral("FTable1.html")))) window->LoadFTable1Link();
        if (!FileExists(forms::appFile(QStringLiteral("FTable2.html")))) window->LoadFTable2link();
        trace(QStringLiteral(" end of sub"));
        m.releaseMsgBox();
        // No value means no exit: the window stays open and the caller carries on with the
        // program.
        return std::nullopt;
    } catch (const forms::RuntimeError& error) {
        trace(QStringLiteral("Error #") + QString::number(error.number()) + QStringLiteral(": ") + error.description());
        // An error for an unloaded object is traced but not shown; the start still ends with a
        // failure status.
        if (error.number() != forms::ERR_OBJECT_UNLOADED) reportError(error);
        m.releaseMsgBox();
        unloadWindows();
        return failed();
    }
}
