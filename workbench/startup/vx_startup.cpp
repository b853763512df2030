/*
 * Runs the start-up in a fixed order and gives true only when it reaches the end. The instance is
 * claimed before anything is deleted or killed, so a second start leaves the running one's files
 * alone. The main window, the settings, the splash and the flags follow, then the report clean-up,
 * the form's load and the check of the required files. The shared MainModule and WorkbenchData
 * objects carry the settings and flags set on the way. Early exits return false, and runtime
 * errors meet in one handler that chooses what the user sees.
 */
#include "workbench/startup/vx_startup.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

#include "common/controls/twips.h"
#include "common/foundation/CSetting.h"
#include "common/foundation/Log.h"
#include "common/foundation/cMsgBox.h"
#include "common/foundation/error_box.h"
#include "common/foundation/file_routines.h"
#include "common/foundation/frmSecurity.h"
#include "common/foundation/frmTamberlySplash.h"
#include "common/foundation/report_cleanup.h"
#include "common/foundation/report_files.h"
#include "common/foundation/tools.h"
#include "common/foundation/vxmain.h"
#include "common/foundation/workbench_data.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/modal.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/window_services.h"
#include "platform/sys/file_lookup.h"
#include "workbench/dialogs/frmDataPointInfo.h"
#include "workbench/main/frmtamberly.h"
#include "workbench/startup/command_line.h"
#include "workbench/startup/required_files.h"
#include "workbench/startup/single_instance.h"

namespace {

const QString kModule = QStringLiteral("vxmain");
const QString kProc = QStringLiteral("Main");

void trace(const QString& text) { Trace(kModule, kProc, text); }

// Work files an earlier process or engine run may have left.
const QStringList kStaleFiles = {QStringLiteral("GROUPLST.ZMT"),   QStringLiteral("GENERATEDSERIES.RWF"),
                                 QStringLiteral("STARTMOD.RWF"),   QStringLiteral("ENGINE.RWF"),
                                 QStringLiteral("AUDTTRAIL.RWF"),  QStringLiteral("POOLPARAMS.RWF"),
                                 QStringLiteral("AGGPARAMS.RWF"),  QStringLiteral("Processing Errors.Err"),
                                 QStringLiteral("Process Errors.Err")};

void deleteStaleFile(const QString& name) {
    const QString path = forms::appFile(name);
    if (!FileExists(path)) return;
    // Only a refusal counts as a failure. The error raised here ends the start-up in Main's
    // handler, which shows the security notice.
    if (sys::removeFile(path) == sys::RemoveResult::AccessDenied) throw forms::RuntimeError(forms::ERR_PATH_FILE_ACCESS);
}

void releaseShared() {
    vxmain().releaseMsgBox();
    vxmain().releaseSetting();
}

}  // namespace

bool Main(const QStringList& arguments) {
    MainModule& m = vxmain();
    WorkbenchData& d = wbData();
    m.setContext(kModule, kProc);
    // Cleared first because it is tested after each clean-up below, where a value left from before
    // would end the start-up.
    m.bExit = false;
    frmTamberlySplash* splash = nullptr;
    frmtamberly* window = nullptr;
    // Both windows are given WA_DeleteOnClose, so closing also destroys them and their pointers
    // must not be used afterwards. Either may still be null when an early step fails.
    auto unloadWindows = [&] {
        if (splash) splash->close();
        if (window) window->close();
    };
    try {
        m.bTrace = hasSwitch(arguments, QStringLiteral("/L"));
        if (m.bTrace) {
            m.objLog().CreateFile(forms::App().Path, QStringLiteral("velx"));
            m.objLog().WriteHeader();
        }
        trace(QStringLiteral("Entering Main"));
        trace(QStringLiteral("Checking for PrevInstance"));
        // Static, so that the lock and the listening server outlive this function and hold for the
        // rest of the process. A later call for another folder replaces them; one for the same
        // folder finds its claim still held.
        static std::unique_ptr<SingleInstance> instance;
        if (!instance || instance->folder() != forms::App().Path)
            instance = std::make_unique<SingleInstance>(forms::App().Path);
        if (!instance->claim()) {
            forms::App().Title = QStringLiteral("Veltrix");
            releaseShared();
            return false;
        }

        for (const QString& name : kStaleFiles) deleteStaleFile(name);

        window = new frmtamberly;
        window->setAttribute(Qt::WA_DeleteOnClose);
        setMainWindow(window);
        // The window is the connection's context object, so the connection ends when the window is
        // destroyed and the lambda is not run with a dead pointer.
        QObject::connect(instance.get(), &SingleInstance::activationRequested, window, [window] {
            window->show();
            window->raise();
            window->activateWindow();
        });
        frmDataPointInfo* info = window->dataPointInfo();
        twips::setHeight(*info, 3075);
        twips::setHeight(*info->Label1, 2505);

        trace(QStringLiteral("kiil open exes"));
        tools::KillProcess(QStringLiteral("zododedur.exe"));
        tools::KillProcess(QStringLiteral("vazevav.exe"));

        d.dMaxCellValue = 99999999999.0;
        m.releaseMsgBox();
        m.objMsgBox();
        m.objSetting().Init(std::nullopt, false);

        if (!hasSwitch(arguments, QStringLiteral("/NS"))) {
            splash = new frmTamberlySplash;
            splash->setAttribute(Qt::WA_DeleteOnClose);
            splash->show();
            // The main event loop does not run yet, so pending events are handled and the splash
            // is painted here; otherwise it could stay blank during the steps below.
            forms::DoEvents();
            splash->repaint();
        }
        d.bViewByDate = true;
        d.bDevMode = hasSwitch(arguments, QStringLiteral("/DEV"));

        m.colCleanupFiles = startupControlFiles();
        m.colReportFiles = reportFiles();
        m.colGraphFiles = graphFiles();
        // Start-up goes no further while a listed file may not be deleted.
        for (const QStringList* files : {&m.colCleanupFiles, &m.colReportFiles, &m.colGraphFiles}) {
            CleanupReports(*files);
            // The flag is the only result taken from the clean-up. It is tested after each list,
            // so a blocked file in one list leaves the later lists untouched.
            if (m.bExit) {
                unloadWindows();
                releaseShared();
                return false;
            }
        }

        window->Form_Load();
        // Visibility is the only sign taken from Form_Load: a window still hidden afterwards ends
        // the start-up without a message.
        if (!window->isVisible()) {
            releaseShared();
            return false;
        }
        window->showMaximized();
        window->mnu_view_DPInfo->setChecked(true);
        d.bShowDataPointInfo = true;
        window->gphToolbar->setEnabled(false);

        // Relative paths resolve against the application folder from here on, whatever folder the
        // program was started from.
        QDir::setCurrent(forms::App().Path);
        // Both windows may be on screen by now, so this exit has to close them after the message.
        if (const std::optional<QString> missing = missingRequiredFileMessage(forms::App().Path)) {
            m.objMsgBox().Display(*missing, forms::vbOKOnly, QStringLiteral("Veltrix Main Error"));
            unloadWindows();
            releaseShared();
            return false;
        }
        releaseShared();
        return true;
    } catch (const forms::RuntimeError& error) {
        if (error.number() == forms::ERR_PATH_FILE_ACCESS) {
            frmSecurity notice;
            forms::showModal(notice);
            unloadWindows();
            releaseShared();
        } else if (error.number() == forms::ERR_OBJECT_UNLOADED) {
            // An unloaded object ends the start-up without any message.
            if (window) window->close();
        } else {
            ReportError(error);
            m.releaseMsgBox();
            unloadWindows();
        }
        return false;
    }
}
