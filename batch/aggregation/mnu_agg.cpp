// The Aggregation menu of the main window.
#include "batch/aggregation/frmAggSelect.h"
#include "batch/main/frmMain.h"
#include "common/foundation/vxmain.h"

void frmMain::mnu_Agg_Click() {
    if (!ctrlBatch) mnuFileOpen_Click();
    if (!ctrlBatch) return;
    vxmain().bExit = false;
    hideReportPanes();
    // A window still owned by the main window is found and refilled, so repeated clicks on the
    // menu do not pile up windows.
    auto* window = findChild<frmAggSelect*>();
    if (!window) window = new frmAggSelect(*this);
    window->fill();
    vxmain().bExit = false;
}
