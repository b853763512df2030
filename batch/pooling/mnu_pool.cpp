// The Pool menu of the main window.
#include <QDir>
#include <QFile>
#include <QSplitter>

#include "batch/batch_data.h"
#include "batch/main/backup_folders.h"
#include "batch/main/frmMain.h"
#include "batch/messages.h"
#include "batch/pooling/frmPoolSelect.h"
#include "batch/project/cBatchFile.h"
#include "batch/run/error_list.h"
#include "common/foundation/vxmain.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/forms/runtime_error.h"

void frmMain::Mnu_Pool_Click() {
    if (!prepareProjectRun()) return;
    vxmain().bExit = false;
    auto* window = findChild<frmPoolSelect*>();
    if (!window) window = new frmPoolSelect(*this);
    window->fill();
}
