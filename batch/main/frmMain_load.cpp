/*
 * Brings the program from a bare window to a usable state and, when the command line names a file,
 * runs it and exits. Form_Load reads settings and preferences, removes left-over files from the
 * application folder, backs up the trigger files and disables the project menus.
 * dispatchCommandLine then chooses by file extension between a workbook run and a project run. The
 * outcome travels through batchData().exitStatus, which starts as not run and is raised only by a
 * run that took place.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSplitter>

#include "batch/batch_data.h"
#include "batch/main/backup_folders.h"
#include "batch/main/frmMain.h"
#include "batch/messages.h"
#include "batch/prefs/batch_preferences.h"
#include "batch/run/graph_switches.h"
#include "batch/run/workbook_run.h"
#include "batch/startup/command_line.h"
#include "batch/startup/schema_files.h"
#include "batch/startup/stop_signals.h"
#include "common/foundation/CSetting.h"
#include "common/foundation/clSeriesProperties.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "platform/forms/runtime_error.h"
#include "platform/sys/file_lookup.h"

namespace {

void trace(const QString& label) { Trace(QStringLiteral("frmmain"), QStringLiteral("Form_Load"), label); }

}  // namespace

// A missing file is fine. One that exists but cannot be removed raises the path or file access
// error, which ends the load step at that point.
void frmMain::deleteAppFile(const QString& name) {
    const QString path = sys::resolvePath(forms::appFile(name));
    if (FileExists(path) && !QFile::remove(path)) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
}

void frmMain::Form_Load() {
    MainModule& m = vxmain();
    BatchData& d = batchData();
    trace(QStringLiteral(" load"));
    m.objSeriesProperties().Dirty = false;
    QDir::setCurrent(forms::App().Path);

    trace(QStringLiteral(" load, before loadSettings"));
    m.objSetting().Init(std::nullopt, false);
    LoadSettings();
    trace(QStringLiteral(" load, after loadSettings"));
    if (m.bExit) {
        // Closing does not leave the method by itself, so the return is needed to skip the rest of
        // the load.
        close();
        return;
    }

    trace(QStringLiteral(" load, before load recent files"));
    loadRecentMenu();
    sPendingProject.clear();
    trace(QStringLiteral(" load, after load recent files"));
    mnuFileRunExcel->setVisible(true);
    mnuFileRunExcel->setEnabled(true);

    for (const char* name : {"ENGINE.GO", "POOLPARAMS.RWF", "AGGPARAMS.RWF"}) deleteAppFile(QLatin1String(name));
    // Only the presence of the file counts, not its content; it is noted before the trigger files
    // are backed up.
    d.bNoTrend = FileExists(sys::resolvePath(forms::appFile(QStringLiteral("NOTREND.ZMT"))));
    // Two of these names end in ZMT. Deleting them before backupTriggerFiles keeps them out of the
    // backup, and so out of the restore at exit.
    for (const char* name : {"ALLOWMOD.ZMT", "STARTMOD.123", "DATE.ZMT"}) deleteAppFile(QLatin1String(name));

    backupTriggerFiles();

    trace(QStringLiteral(" load, check for schema files"));
    ensureSchemaFiles();
    // Writes a preference file on first start, so that LoadPrefXmlFile below has one to read.
    if (!QFile::exists(preferencesFile())) SavePrefXmlFile(preferencesFile());
    trace(QStringLiteral(" load, before LoadPrefXmlFile"));
    LoadPrefXmlFile();
    trace(QStringLiteral(" load, after LoadPrefXmlFile"));
    // Set a second time because the steps since the first call may have moved the current
    // directory.
    QDir::setCurrent(forms::App().Path);

    mnuTest->menuAction()->setVisible(commandLine_.has(QStringLiteral("/DEV")));
    // For a workbook, dispatchCommandLine replaces this value with the one from its own scan of
    // the switches.
    bNOGRAPHS = commandLine_.has(QStringLiteral("/NG"));
    bValidateAsc = false;

    for (const char* name : {"Processing Errors.Err", "Process Errors.Err"}) deleteAppFile(QLatin1String(name));

    d.bCancel = false;
    trace(QStringLiteral(" setup common dialog"));

    mnuFileClose->setEnabled(false);
    SSSplitter1->hide();
    // No project is open yet; enableProjectMenus turns these on again once one is.
    for (QAction* a : {mnuBatch->menuAction(), mnuPreferences->menuAction(), mnu_Select_Generated_Series,
                       mnu_Adjust_ASCfiles, mnu_Agg, Mnu_Pool})
        a->setEnabled(false);

    trace(QStringLiteral("check for command line options"));
    // Kept as the last real step, since it needs the preferences and clean-up above and finishes
    // by closing the window.
    if (!commandLine_.file.isEmpty()) dispatchCommandLine();
    trace(QStringLiteral(" end of sub"));
}

void frmMain::dispatchCommandLine() {
    const QString path = commandLine_.file;
    BatchData& d = batchData();
    trace(QStringLiteral(" check for exclusive access to file"));
    QFile file(path);
    // Set up front, so a missing file, an unknown extension or a project that fails to load ends
    // as not run without setting it again.
    d.exitStatus = kExitNotRun;
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        tellUser(QStringLiteral("Error 53: File not found: ") + path);
    } else {
        // Opened just to find out whether it can be read; the run opens it again by path.
        file.close();
        // Upper case makes the tests below ignore case: book.xlsx gives XLSX.
        const QString ext = QFileInfo(path).suffix().toUpper();
        ctrlBatch = std::make_unique<cBatchFile>();
        if (ext == QLatin1String("XLS") || ext == QLatin1String("XLSX")) {
            // Without run switches the scan does not run: no images and no status window.
            const batchrun::GraphSwitches switches =
                commandLine_.switches.isEmpty() ? batchrun::GraphSwitches{} : batchrun::CMDLineOptions(commandLine_.switches);
            bNOGRAPHS = switches.bNOGRAPHS;
            const batchrun::WorkbookRunEnd end = batchrun::XLSEngine(path, commandLine_.sheet, switches);
            // An error outranks failed series: error 0 with two failed series gives
            // kExitSomeFailed, any other error number gives kExitNotRun.
            d.exitStatus = end.error != 0 ? kExitNotRun : end.failedSeries > 0 ? kExitSomeFailed : kExitFinished;
        } else if (ext == QLatin1String("XML")) {
            // A project that does not load is not run: its message says why.
            if (ctrlBatch->Load(path)) runProjectFromCommandLine(path);
        } else {
            tellUser(QStringLiteral("Nothing to run: ") + path + QStringLiteral(" is neither a project nor a workbook."));
        }
        // With the project released here, exitSteps skips mnuFileClose_Click, so an unattended run
        // meets no save question.
        ctrlBatch.reset();
    }
    // A run stopped by a signal ends with the signal's status, whatever it finished.
    if (batchrun::stopSignal() != 0) d.exitStatus = batchrun::stoppedStatus(batchrun::stopSignal());
    mnuFileExit_Click();
}

void frmMain::runProjectFromCommandLine(const QString& path) {
    BatchData& d = batchData();
    // The outputs go where Run Project puts them, into the emptied OUTPUT
    // folder of the project's output path.
    const auto failed = [&d](const forms::RuntimeError& error) {
        reportError(error);
        d.exitStatus = kExitNotRun;
    };
    try {
        d.sOutputPath = ensureSubfolder(ctrlBatch->OutDirectory(), QStringLiteral("OUTPUT"));
    } catch (const forms::RuntimeError& error) {
        failed(error);
        return;
    }
    // The folder is emptied from inside RunEngine, just before it writes, so a run that stops
    // earlier leaves the previous outputs in place. The callback turns an error into false instead
    // of letting it pass through the engine.
    const batchrun::RunSummary summary = RunEngine(path, [&] {
        try {
            ClearOutputFolder();
            return true;
        } catch (const forms::RuntimeError& error) {
            failed(error);
            return false;
        }
    });
    // A run that did not take place keeps the kExitNotRun set by the caller.
    if (!summary.notRun) d.exitStatus = summary.failed() > 0 ? kExitSomeFailed : kExitFinished;
}
